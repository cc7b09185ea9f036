#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/data_error.h"
#include "engine/data/field.h"
#include "game/battle/unit_asset.h"
#include "game/combat/abilities/view_spawner.h"
#include "game/combat/content/ability_loader.h"

// config/units_config.json:
//   {"unitViewTemplate": "units/unit_view",
//    "units": {"Knight": "units/knight.json", "Slime": "units/slime.json"}}
// maps each character or enemy id to its definition file (a reference under the data folder).
namespace game::battle {

class UnitsConfig {
public:
    using UnitAssetPtr = std::shared_ptr<const UnitAsset>;

    combat::ViewTemplate unitViewTemplate;
    std::map<std::string, UnitAssetPtr, std::less<>> units;

    // Null when the id has no definition.
    const UnitAsset* Find(std::string_view id) const;

    // Reads the config and every definition it names; the first problem throws a DataError
    // naming the file and field, as start-up wants.
    static UnitsConfig Load(const std::filesystem::path& dataRoot, const combat::content::AbilityLibrary& abilities);
    // The same, but every unreadable definition is reported to `problem` and left out.
    static UnitsConfig LoadCollecting(const std::filesystem::path& dataRoot,
                                      const combat::content::AbilityLibrary& abilities,
                                      const std::function<void(const engine::data::DataError&)>& problem);
};

}  // namespace game::battle
