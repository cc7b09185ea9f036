#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/data_error.h"

#include "game/combat/abilities/ability_asset.h"
#include "game/combat/content/ability_kind_registry.h"
#include "engine/data/field.h"

// Ability definitions: data/abilities/<name>.json, one per file, named by the file's stem.
//
//   {
//     "kind": "instant",                      registered kind (its own fields may follow)
//     "element": "Fire",                      ElementType name
//     "cooldown": 0,                          seconds, optional (0)
//     "icon": "icons/abilities/fireball",     optional ("")
//     "stats": [ {"type": "FireDamage", "add": 10, "mpl": 0, "amp": 0} ],   parts optional (0)
//     "stages": [ {"affectTarget": "Target", "castPoint": "Weapon",
//                  "targetPoint": "Middle", "vfx": "vfx/fire_hit"} ],        vfx optional ("")
//     "description": {"name": "Fireball", "text": "Deals {0} fire damage", "values": ["10"],
//                     "commonColor": [1, 1, 1, 1], "highlightedColor": [1, 0, 0, 1]}
//   }
//
// Rejected with an engine::data::DataError naming the file and the field's pointer: a missing
// required field, an unknown field, an unknown kind or enum name (StatType values without a name
// included), a number that is not finite as a 32-bit float, a negative cooldown, a colour channel
// outside [0, 1], and a description placeholder without a value (or a stray brace).
namespace game::combat::content {

// Reads one definition document (its root); `name` becomes the asset's name.
std::shared_ptr<AbilityAsset> ReadAbilityDefinition(const engine::data::Field& document, std::string name,
                                                    const AbilityKindRegistry& kinds);
// Reads and parses one file.
std::shared_ptr<AbilityAsset> LoadAbilityFile(const std::filesystem::path& file, const AbilityKindRegistry& kinds);

// Every definition of a folder, by name.
class AbilityLibrary {
public:
    void Add(std::string name, AbilityAssetPtr asset) { _assets[std::move(name)] = std::move(asset); }
    // Null when there is no such definition.
    AbilityAssetPtr Find(std::string_view name) const;
    const std::map<std::string, AbilityAssetPtr, std::less<>>& All() const { return _assets; }
    std::size_t Size() const { return _assets.size(); }

private:
    std::map<std::string, AbilityAssetPtr, std::less<>> _assets;
};

// The second pass over a folder's definitions: every name a composite gives (its "abilityAsset"
// or "abilitiesAssets") resolved to the definition of that name. Returns one error per name with
// no definition and one per cycle (a definition that names itself, directly or round others),
// each as "<folder>/<name>.json: /pointer: problem"; a definition with a problem, or naming one
// that has, stays unresolved.
std::vector<engine::data::DataError> LinkAbilityReferences(
    const std::map<std::string, std::shared_ptr<AbilityAsset>, std::less<>>& assets,
    const std::filesystem::path& folder);

// Loads every *.json of `folder` in name order, then links the composites; the first bad file
// or reference throws.
AbilityLibrary LoadAbilityFolder(const std::filesystem::path& folder, const AbilityKindRegistry& kinds);

// The shipped definitions' folder: <data dir>/abilities.
std::filesystem::path DefaultAbilityFolder();

}  // namespace game::combat::content
