#pragma once
#include <string>

#include "engine/data/document.h"

namespace engine::assets {

// A designer-set configuration asset: one JSON document, read into typed records through the
// record reader (errors name the reference and the field's pointer); the document itself is never
// written.
class ConfigAsset {
public:
    explicit ConfigAsset(data::Document document) : _document(std::move(document)) {}

    const std::string& Reference() const { return _document.File(); }
    // Where typed records are read from, e.g. CharactersConfig::FromRecord(asset.Root()).
    data::Field Root() const { return _document.Root(); }

private:
    data::Document _document;
};

}  // namespace engine::assets
