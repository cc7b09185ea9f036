/*
 * Tells the two asset kinds apart by prefix alone: "templates/a.json" is a template,
 * "config/a.json" a configuration asset.
 */
#include "engine/assets/asset.h"

namespace engine::assets {

std::string_view KindName(AssetKind kind) { return kind == AssetKind::Template ? "template" : "configuration asset"; }

AssetKind KindOf(std::string_view reference) {
    return reference.starts_with("templates/") ? AssetKind::Template : AssetKind::Config;
}

}  // namespace engine::assets
