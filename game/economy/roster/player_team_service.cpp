/*
 * Keeps the player's characters as shared objects in a roster list, and the active team as a
 * second list pointing at the same objects, so an upgrade shows in both. FromJson rebuilds the two
 * lists from saved text, falling back to the configured defaults. Level, tier and card changes all
 * end in Change, which alters the unit, fires a signal and saves. SetAutoTeam and
 * ReplaceUnitInActiveTeam rearrange the team in the same order: state first, then signals, then
 * Save. CreateUnitTeam turns the current team and its stats into a battle object through the
 * factory.
 */
#include "game/economy/roster/player_team_service.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/data/document.h"
#include "engine/log/log.h"
#include "game/balance/characters_config.h"
#include "game/balance/game_balance_service.h"
#include "game/economy/character_info_signal.h"
#include "game/economy/economy_signals.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/log_texts.h"

namespace game::economy {

namespace {

using Json = nlohmann::ordered_json;
using UpdateType = Signals::UnitDataUpdateSignal::UnitDataUpdateType;

// The ordered JSON type writes members in the order they are listed here, so the same units give
// the same text.
std::string UnitsToJson(const UnitDataList& units) {
    Json array = Json::array();
    for (const auto& unit : units)
        array.push_back(Json{{"_id", unit->Id()},
                             {"_level", unit->Level()},
                             {"_tier", unit->Tier()},
                             {"_cardsCount", unit->CardsCount()}});
    return array.dump();
}

// Null text gives an empty list rather than an error; the caller decides what an empty list means.
// Entries are read as stored ones, so each needs all four members and its numbers are not bounded.
std::vector<model::UnitData> UnitsFromJson(const std::string& text, const std::string& file) {
    const engine::data::Field root = engine::data::Document::Parse(text, file).Root();
    std::vector<model::UnitData> units;
    if (root.IsNull()) return units;
    for (const engine::data::Field& entry : root.Elements()) units.push_back(UnitDataFromRecord(entry, false));
    return units;
}

std::string Joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : ", ") + id;
    return out;
}

bool Contains(const UnitDataList& list, std::string_view id) {
    return std::any_of(list.begin(), list.end(), [&](const UnitDataPtr& u) { return u->Id() == id; });
}

}  // namespace

void SortByStrength(UnitDataList& units) {
    // Levels count only between equal tiers and cards only between equal levels: tier 2 level 1
    // goes before tier 1 level 9. The stable sort is what lets equal units keep their incoming
    // order.
    std::stable_sort(units.begin(), units.end(), [](const UnitDataPtr& a, const UnitDataPtr& b) {
        if (a->Tier() != b->Tier()) return a->Tier() > b->Tier();
        if (a->Level() != b->Level()) return a->Level() > b->Level();
        return a->CardsCount() > b->CardsCount();
    });
}

// Stores references and plain pointers, the configuration included, so what they refer to must
// outlive the service. Both lists start out empty.
PlayerTeamService::PlayerTeamService(persistence::DataContainersEvent& events, engine::signals::SignalBus& signalBus,
                                     const TeamServiceConfig& teamServiceConfig,
                                     const balance::GameBalanceService* gameBalanceService,
                                     const GameProgressService* gameProgressService,
                                     const balance::CharactersConfig* charactersConfig,
                                     IUnitTeamFactory* unitTeamFactory, IFormationService* formationService)
    : AbstractDataContainer(events),
      _signalBus(signalBus),
      _teamServiceConfig(teamServiceConfig),
      _gameBalanceService(gameBalanceService),
      _gameProgressService(gameProgressService),
      _charactersConfig(charactersConfig),
      _unitTeamFactory(unitTeamFactory),
      _formationService(formationService) {}

std::string PlayerTeamService::ToJson() const {
    // Each list is dumped to text first and then placed in the array as a string, so its quotes
    // come out escaped. FromJson has to parse twice to undo this: the outer array, then each
    // string.
    Json pair = Json::array({UnitsToJson(_allUnitsData), UnitsToJson(_activeUnitsData)});
    return pair.dump();
}

// Makes new unit objects from the configured ones, so later upgrades change the roster and leave
// the configuration as it was.
void PlayerTeamService::BuildDefaultRoster() {
    _allUnitsData.clear();
    for (const auto& unit : _teamServiceConfig.defaultUnits)
        _allUnitsData.push_back(std::make_shared<model::UnitData>(unit.Id(), unit.Level(), unit.Tier()));
}

// Reads the roster first, because the active team is then looked up in it by id. Leaving
// storedActive unset means no team was stored, which is a different case from a stored team that
// is empty.
void PlayerTeamService::FromJson(const std::string& value) {
    _allUnitsData.clear();
    _activeUnitsData.clear();
    std::optional<std::vector<std::string>> storedActive;
    // Empty text skips the parser; the default field then takes the same path to the default
    // roster as a null document.
    const engine::data::Field root =
        value.empty() ? engine::data::Field() : engine::data::Document::Parse(value, kKey).Root();
    if (!root.Valid() || root.IsNull()) {
        BuildDefaultRoster();
    } else {
        const std::vector<engine::data::Field> texts = root.Elements();
        // Only the roster falls back here. A readable second element is still used below and gets
        // repaired against the default roster.
        if (texts.empty() || !texts[0].IsString()) {
            BuildDefaultRoster();
        } else {
            std::vector<model::UnitData> roster = UnitsFromJson(texts[0].StringRef(), std::string(kKey) + "[0]");
            // An empty roster leaves no team to fight with: the text is as good as unreadable.
            if (roster.empty()) throw std::runtime_error(std::string(log_texts::kEmptyRoster));
            for (auto& unit : roster) _allUnitsData.push_back(std::make_shared<model::UnitData>(std::move(unit)));
        }
        // storedActive is set before the entries are read, so a stored "[]" counts as a team of
        // none and goes to the repair, which fills it. Only the ids are kept from these entries;
        // level, tier and cards come from the roster's objects.
        if (texts.size() > 1 && texts[1].IsString()) {
            storedActive.emplace();
            for (const auto& unit : UnitsFromJson(texts[1].StringRef(), std::string(kKey) + "[1]"))
                storedActive->push_back(unit.Id());
        }
    }
    if (!storedActive) {
        // With no stored team the first units in roster order become active; a roster of two gives
        // a team of two. This path returns without saving.
        for (std::size_t i = 0; i < std::min(kTeamSize, _allUnitsData.size()); ++i)
            _activeUnitsData.push_back(_allUnitsData[i]);
        return;
    }
    // Saves only when the repair altered the stored team, so loading an intact one writes nothing.
    if (RepairActiveTeam(*storedActive)) {
        std::vector<std::string> repaired;
        for (const auto& unit : _activeUnitsData) repaired.push_back(unit->Id());
        engine::log::Warning(log_texts::kActiveTeamRepaired, Joined(*storedActive), Joined(repaired));
        Save();
    }
}

// Expects the roster to be loaded and the active list to be empty. With roster A, B, C, D and
// stored ids B, X, B, the first loop keeps one B, the second adds A and C, and the result B, A, C
// differs from the stored ids, so it returns true.
bool PlayerTeamService::RepairActiveTeam(const std::vector<std::string>& storedIds) {
    for (const auto& id : storedIds) {
        if (_activeUnitsData.size() == kTeamSize) break;
        if (Contains(_activeUnitsData, id)) continue;
        if (UnitDataPtr unit = FindUnit(id)) _activeUnitsData.push_back(std::move(unit));
    }
    for (const auto& unit : _allUnitsData) {
        if (_activeUnitsData.size() == kTeamSize) break;
        if (!Contains(_activeUnitsData, unit->Id())) _activeUnitsData.push_back(unit);
    }
    // Differing lengths already mean a change, as when four valid ids are cut to three. Checking
    // this first also keeps the index in the loop below within both lists.
    if (_activeUnitsData.size() != storedIds.size()) return true;
    for (std::size_t i = 0; i < storedIds.size(); ++i)
        if (_activeUnitsData[i]->Id() != storedIds[i]) return true;
    return false;
}

// Returns the roster's own shared object, not a copy, so a change made through it is seen by the
// active team too.
UnitDataPtr PlayerTeamService::FindUnit(std::string_view unitId) const {
    for (const auto& unit : _allUnitsData)
        if (unit->Id() == unitId) return unit;
    return nullptr;
}

UnitDataList PlayerTeamService::GetNonActiveUnitsSorted() const {
    UnitDataList bench;
    // Compares pointers, not ids. This works because the active list is filled only with objects
    // taken from the roster; a copy with the same id would show up on the bench as well.
    for (const auto& unit : _allUnitsData)
        if (std::find(_activeUnitsData.begin(), _activeUnitsData.end(), unit) == _activeUnitsData.end())
            bench.push_back(unit);
    SortByStrength(bench);
    return bench;
}

// The active team comes first in slot order and is not sorted itself; only the bench behind it is.
// A weak active unit therefore precedes a stronger one on the bench.
UnitDataList PlayerTeamService::GetAllUnitsSorted() const {
    UnitDataList all = _activeUnitsData;
    UnitDataList bench = GetNonActiveUnitsSorted();
    all.insert(all.end(), bench.begin(), bench.end());
    return all;
}

// The shared path of the upgrade methods. A null unit returns null with no signal and no save,
// which lets the id overloads pass on a failed lookup unchecked. The unit is changed before the
// signal fires, so the signal carries the new numbers.
UnitDataPtr PlayerTeamService::Change(const UnitDataPtr& unit, UpdateType type, void (model::UnitData::*change)(int),
                                      int amount) {
    if (!unit) return nullptr;
    ((*unit).*change)(amount);
    _signalBus.Fire(Signals::UnitDataUpdateSignal{unit, type});
    Save();
    return unit;
}

// Logs the unknown id together with the attempted operation and returns null, which Change then
// passes back to the caller.
UnitDataPtr PlayerTeamService::Resolve(std::string_view unitId, const char* operation) const {
    UnitDataPtr unit = FindUnit(unitId);
    if (!unit) engine::log::Warning(log_texts::kUnitNotInRoster, unitId, operation);
    return unit;
}

UnitDataPtr PlayerTeamService::LevelUpUnit(const UnitDataPtr& unit, int amount) {
    return Change(unit, UpdateType::Level, &model::UnitData::IncreaseLevel, amount);
}
UnitDataPtr PlayerTeamService::LevelUpUnit(std::string_view unitId, int amount) {
    return LevelUpUnit(Resolve(unitId, "level up"), amount);
}
UnitDataPtr PlayerTeamService::TierUpUnit(const UnitDataPtr& unit, int amount) {
    return Change(unit, UpdateType::Tier, &model::UnitData::IncreaseTier, amount);
}
UnitDataPtr PlayerTeamService::TierUpUnit(std::string_view unitId, int amount) {
    return TierUpUnit(Resolve(unitId, "tier up"), amount);
}
UnitDataPtr PlayerTeamService::AddUnitCardsAmount(const UnitDataPtr& unit, int amount) {
    return Change(unit, UpdateType::Card, &model::UnitData::IncreaseCardsCount, amount);
}
// Reports the same Card type as adding does, so a listener cannot tell the direction from the type
// alone.
UnitDataPtr PlayerTeamService::RemoveUnitCardsAmount(const UnitDataPtr& unit, int amount) {
    return Change(unit, UpdateType::Card, &model::UnitData::DecreaseCardsCount, amount);
}
UnitDataPtr PlayerTeamService::RemoveUnitCardsAmount(std::string_view unitId, int amount) {
    return RemoveUnitCardsAmount(Resolve(unitId, "remove cards from"), amount);
}

bool PlayerTeamService::IsKnownCharacter(std::string_view unitId) const {
    if (!_charactersConfig) return !unitId.empty();
    const auto& all = _charactersConfig->CharactersParameters();
    return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c.Id == unitId; });
}

// An owned unit just gains the cards. An id outside the roster must be a known character,
// otherwise the cards are dropped with a warning and null is returned.
UnitDataPtr PlayerTeamService::AddUnitCardsAmount(std::string_view unitId, int amount) {
    if (UnitDataPtr unit = FindUnit(unitId)) return AddUnitCardsAmount(unit, amount);
    if (!IsKnownCharacter(unitId)) {
        engine::log::Warning(log_texts::kCardForUnknownCharacter, unitId);
        return nullptr;
    }
    // A card is how a character outside the starting roster joins it.
    auto unit = std::make_shared<model::UnitData>(std::string(unitId), 0, 0, 0);
    // The unit starts with 0 cards and joins the roster before the amount is applied, so 5 cards
    // are counted once and the save in Change already includes the newcomer. The active team is
    // left alone, even if it has a free slot.
    _allUnitsData.push_back(unit);
    return AddUnitCardsAmount(unit, amount);
}

void PlayerTeamService::SetAutoTeam() {
    // Sorts a copy, because the roster's own order is used for default teams and for topping up on
    // load.
    UnitDataList sorted = _allUnitsData;
    SortByStrength(sorted);
    // The strongest stands in the middle.
    static constexpr std::size_t kOrder[kTeamSize] = {1, 0, 2};
    UnitDataList team;
    // With S0 the strongest, three or more units give S1, S0, S2, and two give S1, S0, since the
    // missing index is skipped. The order table must list kTeamSize distinct indexes: a larger
    // team size would fill the rest with 0 and repeat the strongest.
    for (std::size_t index : kOrder)
        if (index < sorted.size()) team.push_back(sorted[index]);
    if (sorted.size() == 1) team = sorted;
    _activeUnitsData = std::move(team);
    _signalBus.Fire(Signals::ActiveUnitTeamChangedSignal{});
    Save();
}

// Matches both units by id. The old one must be in the active team and the new one in the roster;
// otherwise a warning is logged and nothing is changed, fired or saved.
void PlayerTeamService::ReplaceUnitInActiveTeam(const model::UnitData& oldUnit, const model::UnitData& newUnit) {
    auto slotOf = [&](std::string_view id) {
        return std::find_if(_activeUnitsData.begin(), _activeUnitsData.end(),
                            [&](const UnitDataPtr& u) { return u->Id() == id; });
    };
    const auto i = slotOf(oldUnit.Id());
    if (i == _activeUnitsData.end()) {
        engine::log::Warning(log_texts::kReplaceOutsideTeam, oldUnit.Id(), newUnit.Id());
        return;
    }
    UnitDataPtr incoming = FindUnit(newUnit.Id());
    if (!incoming) {
        engine::log::Warning(log_texts::kReplaceWithUnowned, newUnit.Id(), oldUnit.Id());
        return;
    }
    // If the newcomer already holds a slot, the two trade places: in A, B, C, replacing A with C
    // gives C, B, A. The old unit must be copied to the other slot before its own is overwritten,
    // or A would be lost and C would stand twice. Replacing A with a benched D gives D, B, C.
    const auto j = slotOf(newUnit.Id());
    if (j != _activeUnitsData.end()) *j = *i;
    *i = incoming;
    const auto slot = static_cast<std::int32_t>(i - _activeUnitsData.begin());

    Signals::AnalyticSignals::CharacterInfoSignal info;
    info.teamSetCharacter = true;
    info.level = _gameProgressService ? _gameProgressService->GetActualLevel() : 0;
    info.wave = _gameProgressService ? _gameProgressService->GetActualStageByLevel() : 0;
    // Slots are reported from 1, so the first one, index 0, is sent as 1.
    info.slotIndex = slot + 1;
    info.oldUnitIndex = oldUnit.Id();
    info.newUnitIndex = newUnit.Id();
    for (const auto& unit : _activeUnitsData) info.newTeam.push_back(unit->Id());
    // Sorted by id, so the same three characters report the same list whatever slots they stand
    // in.
    std::sort(info.newTeam.begin(), info.newTeam.end());
    _signalBus.Fire(info);
    _signalBus.Fire(Signals::ActiveUnitTeamChangedSignal{});
    Save();
}

// Builds one stats entry per active unit, in the same order, so index i in both lists means the
// same character. Without a balance service an empty entry is still added to keep the lengths
// equal. A missing factory throws, as there is nothing to build with.
std::shared_ptr<IUnitTeam> PlayerTeamService::CreateUnitTeam() {
    if (!_unitTeamFactory) throw std::logic_error(std::string(log_texts::kNoUnitTeamFactory));
    std::vector<combat::StatModificationList> stats;
    for (const auto& unit : _activeUnitsData)
        stats.push_back(_gameBalanceService
                            ? _gameBalanceService->GetCharacterStats(unit->Id(), unit->Level(), unit->Tier())
                            : combat::StatModificationList{});
    return _unitTeamFactory->Create(_activeUnitsData, std::move(stats));
}

std::shared_ptr<IFormation> PlayerTeamService::CreateFormation(const combat::Vec3& pointPosition,
                                                               const combat::Quat& pointRotation) {
    if (!_formationService) throw std::logic_error(std::string(log_texts::kNoFormationService));
    return _formationService->CreateFormation(pointPosition, pointRotation);
}

// Only disposes the team. The service holds no reference to the teams it creates, so there is no
// list to update.
void PlayerTeamService::RemoveUnitTeam(IUnitTeam& unitTeam) { unitTeam.Dispose(); }

}  // namespace game::economy
