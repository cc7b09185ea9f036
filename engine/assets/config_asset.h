#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.h"

namespace engine::assets {

// A designer-set configuration asset: one JSON document. Typed records are read from it by the
// game (ReadAs<GameConfig>() through the record's from_json); the document itself is never written.
class ConfigAsset {
public:
    ConfigAsset(std::string reference, nlohmann::json json) : _reference(std::move(reference)), _json(std::move(json)) {}

    const std::string& Reference() const { return _reference; }
    const nlohmann::json& Json() const { return _json; }

    // Throws AssetLoadError naming the reference when the document does not fit T.
    template <class T>
    T ReadAs() const {
        try {
            return _json.get<T>();
        } catch (const std::exception& e) {
            throw AssetLoadError(_reference + ": " + e.what());
        }
    }

private:
    std::string _reference;
    nlohmann::json _json;
};

}  // namespace engine::assets
