#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/config_asset.h"
#include "engine/scene/template.h"

namespace engine::assets {

// What a reference loads to. References under "templates/" are scene-object templates (the
// only instantiable kind); every other JSON file is a configuration asset.
enum class AssetKind { Template, Config };

std::string_view KindName(AssetKind kind);
AssetKind KindOf(std::string_view reference);

class Asset {
public:
    explicit Asset(scene::TemplatePtr templ) : _kind(AssetKind::Template), _template(std::move(templ)) {}
    explicit Asset(ConfigAsset config)
        : _kind(AssetKind::Config), _config(std::make_unique<ConfigAsset>(std::move(config))) {}

    AssetKind Kind() const { return _kind; }
    bool IsInstantiable() const { return _kind == AssetKind::Template; }
    // Null when the asset is of the other kind.
    const scene::Template* AsTemplate() const { return _template.get(); }
    const ConfigAsset* AsConfig() const { return _config.get(); }

private:
    AssetKind _kind;
    scene::TemplatePtr _template;
    std::unique_ptr<ConfigAsset> _config;
};

}  // namespace engine::assets
