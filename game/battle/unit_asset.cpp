/*
 * Reads unit definitions from JSON and answers which abilities a unit has at a given tier.
 * ReadUnitAsset checks each field as it reads it, links every ability entry to its definition in
 * the library, and finally checks the abilities against their data. The getters then build fresh
 * lists from the stored ones, so callers may change what they get without touching the asset.
 */
#include "game/battle/unit_asset.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "game/battle/log_texts.h"
#include "game/combat/content/ability_data_reader.h"

namespace game::battle {

namespace {

// The tier is inclusive and the list order is kept: from tiers 0, 2 and 4, asking for tier 2
// returns the first two.
std::vector<UnitAbility> UpToTier(const std::vector<UnitAbility>& list, int tier) {
    std::vector<UnitAbility> out;
    for (const auto& a : list)
        if (a.tier <= tier) out.push_back(a);
    return out;
}

UnitAbility ReadUnitAbility(const engine::data::Field& f, const combat::content::AbilityLibrary& abilities) {
    f.RejectUnknown({"abilityID", "asset", "tier"});
    UnitAbility a;
    a.abilityID = f.Get<combat::AbilityID>("abilityID");
    const engine::data::Field assetField = f["asset"];
    const std::string& assetName = assetField.StringRef();
    a.asset = abilities.Find(assetName);
    // The failure is raised on the asset field, not on the whole entry, so that the message points
    // at the misspelt name.
    if (!a.asset) assetField.Fail(fmt::format("no ability definition named '{}' in abilities/", assetName));
    // The tier may be left out and then counts as 0, which makes the ability available from the
    // start.
    a.tier = f.GetOr("tier", 0, engine::data::Between(0, kMaxStoredTier));
    return a;
}

}  // namespace

std::vector<UnitAbility> UnitAsset::GetAllAbilities(int tier, bool addAutoAttack) const {
    std::vector<UnitAbility> out = UpToTier(abilities, tier);
    // The base attack is added whatever its own tier says; only the listed actives are filtered.
    if (addAutoAttack) out.push_back(autoAttack);
    return out;
}

std::vector<UnitAbility> UnitAsset::GetActiveAbilities(int tier, bool addAutoAttack) const {
    // GetAllAbilities with a tier already leaves passives out, so both calls give the same list.
    return GetAllAbilities(tier, addAutoAttack);
}

std::vector<UnitAbility> UnitAsset::GetPassiveAbilities(int tier) const { return UpToTier(passiveAbilities, tier); }

// Unlike the other tier getters this one mixes actives and passives, and it leaves the base attack
// out.
std::vector<UnitAbility> UnitAsset::GetAllAbilitiesPerTier(int tier) const {
    std::vector<UnitAbility> out = UpToTier(abilities, tier);
    const std::vector<UnitAbility> passives = UpToTier(passiveAbilities, tier);
    out.insert(out.end(), passives.begin(), passives.end());
    return out;
}

std::vector<UnitAbility> UnitAsset::GetAllAbilities() const {
    std::vector<UnitAbility> out = abilities;
    out.insert(out.end(), passiveAbilities.begin(), passiveAbilities.end());
    out.push_back(autoAttack);
    return out;
}

UnitAbility UnitAsset::GetRandomAbility(engine::random::IRandom& random) const {
    const std::vector<UnitAbility> all = GetAllAbilities(0, true);
    if (all.empty()) {
        engine::log::Warning(log_texts::kUnitWithoutAbilities, unitName);
        return UnitAbility{};
    }
    // The upper bound has to be exclusive, as it is the list's size. Two actives of tier 0 plus
    // the base attack give a size of 3 and an index of 0, 1 or 2; passives are not drawn.
    return all[static_cast<std::size_t>(random.Range(0, static_cast<int>(all.size())))];
}

std::vector<combat::AbilityAffectPointType> UnitAsset::UsedAffectPoints() const {
    // Default is in the result from the start, even if no stage uses it; the other points follow
    // once each, in order of first use.
    std::vector<combat::AbilityAffectPointType> points{combat::AbilityAffectPointType::Default};
    auto add = [&](combat::AbilityAffectPointType p) {
        if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
    };
    for (const UnitAbility& a : GetAllAbilities()) {
        // An entry without a definition has no stages to look at, as with a UnitAbility left at
        // its defaults.
        if (!a.asset) continue;
        for (const auto& stage : a.asset->ImplementationStages()) {
            add(stage.castAffectPointType);
            add(stage.targetAffectPointType);
        }
    }
    return points;
}

UnitAsset ReadUnitAsset(const engine::data::Field& root, std::string name,
                        const combat::content::AbilityLibrary& abilities) {
    if (!root.IsObject()) root.Fail("a unit definition is a JSON object");
    root.RejectUnknown({"unitName", "unitClass", "unitModel", "unitPortrait", "deathVfx", "abilitiesData",
                        "autoAttack", "abilities", "passiveAbilities"});
    UnitAsset asset;
    asset.name = std::move(name);
    asset.unitName = root.Get<std::string>("unitName");
    asset.unitClass = root.Get<ClassType>("unitClass");
    asset.unitModel.name = root.Get<std::string>("unitModel");
    // An empty string would pass as a present field, so it is refused separately.
    if (asset.unitModel.Empty()) root["unitModel"].Fail("a unit needs a model template");
    asset.unitPortrait = root.GetOr("unitPortrait", std::string());
    if (auto vfx = root.GetOr<std::optional<std::string>>("deathVfx", std::nullopt)) asset.deathVfx.name = *vfx;
    for (const auto& f : root["abilitiesData"].Elements())
        asset.abilitiesData.push_back(combat::content::ReadAbilityData(f));
    asset.autoAttack = ReadUnitAbility(root["autoAttack"], abilities);
    for (const auto& f : root["abilities"].Elements()) asset.abilities.push_back(ReadUnitAbility(f, abilities));
    if (auto passives = root.Find("passiveAbilities"))
        for (const auto& f : passives->Elements()) asset.passiveAbilities.push_back(ReadUnitAbility(f, abilities));

    // Every ability a unit may use needs its data, or it would be left out at run time.
    const std::vector<UnitAbility> usable = asset.GetAllAbilities(kMaxStoredTier, true);
    if (auto missing = combat::FindAbilityWithoutData(usable, asset.abilitiesData))
        root["abilitiesData"].Fail(
            fmt::format("no entry for {}, which the unit uses", engine::data::EnumToName(*missing)));
    return asset;
}

}  // namespace game::battle
