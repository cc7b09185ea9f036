#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/combat/abilities/ability_asset.h"
#include "engine/data/field.h"

namespace game::combat::content {

// How a definition's "kind" becomes an asset: the kind's own top-level fields (beyond the ones
// every definition has) and a factory that reads them and makes the asset from the common values.
struct AbilityKind {
    std::string name;
    std::vector<std::string> extraFields;
    // `definition` is the whole document; bad data fails through it (an engine::data::DataError).
    std::function<std::shared_ptr<AbilityAsset>(AbilityAssetValues values, const engine::data::Field& definition)>
        make;
};

// The kinds a loader knows. The attack kinds register themselves here; tests register probes.
class AbilityKindRegistry {
public:
    // Throws std::invalid_argument for an empty name, a missing factory or a name already taken.
    void Register(AbilityKind kind);
    const AbilityKind* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::vector<AbilityKind> _kinds;
};

}  // namespace game::combat::content
