#include "game/economy/roster/player_team_service.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>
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

using UpdateType = Signals::UnitDataUpdateSignal::UnitDataUpdateType;

// A JSON string's contents: the roster is saved on every change, so the texts are written
// directly rather than through a document.
void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t plain = 0;  // start of the run of characters copied as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
}

std::string UnitsToJson(const UnitDataList& units) {
    std::string out = "[";
    out.reserve(units.size() * 64 + 2);
    for (const auto& unit : units) {
        if (out.size() > 1) out += ',';
        out += "{\"_id\":\"";
        AppendEscaped(out, unit->Id());
        fmt::format_to(std::back_inserter(out), "\",\"_level\":{},\"_tier\":{},\"_cardsCount\":{}}}", unit->Level(),
                       unit->Tier(), unit->CardsCount());
    }
    out += ']';
    return out;
}

// The common case, a list the game wrote itself, read straight from the JSON reader's events
// without building a document; anything unexpected goes the record reader's way, which names the
// problem.
class QuickUnitsReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit QuickUnitsReader(std::vector<model::UnitData>& units) : _units(units) {}

    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool number_integer(number_integer_t value) override { return Number(value); }
    bool number_unsigned(number_unsigned_t value) override {
        return value <= static_cast<number_unsigned_t>(std::numeric_limits<int>::max()) &&
               Number(static_cast<number_integer_t>(value));
    }
    bool string(string_t& value) override {
        if (_depth != 2 || _key != "_id" || (_seen & 1) || value.empty()) return false;
        _id = std::move(value);
        _seen |= 1;
        return true;
    }
    bool start_object(std::size_t) override {
        if (_depth != 1) return false;
        _depth = 2;
        _seen = 0;
        return true;
    }
    bool key(string_t& value) override {
        _key = std::move(value);
        return true;
    }
    bool end_object() override {
        if (_seen != 15) return false;
        _units.emplace_back(std::move(_id), _level, _tier, _cards);
        _depth = 1;
        return true;
    }
    bool start_array(std::size_t) override { return _depth++ == 0; }
    bool end_array() override { return _depth-- == 1; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Number(number_integer_t value) {
        if (_depth != 2 || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return false;
        const auto v = static_cast<int>(value);
        const auto take = [&](int& field, int bit) {
            if (_seen & bit) return false;
            field = v;
            _seen |= bit;
            return true;
        };
        if (_key == "_level") return take(_level, 2);
        if (_key == "_tier") return take(_tier, 4);
        if (_key == "_cardsCount") return take(_cards, 8);
        return false;
    }

    std::vector<model::UnitData>& _units;
    int _depth = 0;
    int _seen = 0;
    std::string _key;
    std::string _id;
    int _level = 0, _tier = 0, _cards = 0;
};

// The stored pair of texts, read the same way.
class QuickTextsReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit QuickTextsReader(std::vector<std::string>& texts) : _texts(texts) {}
    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t) override { return false; }
    bool number_unsigned(number_unsigned_t) override { return false; }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool string(string_t& value) override {
        _texts.push_back(std::move(value));
        return _depth == 1;
    }
    bool start_object(std::size_t) override { return false; }
    bool key(string_t&) override { return false; }
    bool end_object() override { return false; }
    bool start_array(std::size_t) override { return _depth++ == 0; }
    bool end_array() override { return _depth-- == 1; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    std::vector<std::string>& _texts;
    int _depth = 0;
};

std::vector<model::UnitData> UnitsFromJson(const std::string& text, const std::string& file) {
    {
        std::vector<model::UnitData> units;
        QuickUnitsReader reader(units);
        if (nlohmann::json::sax_parse(text, &reader)) return units;
    }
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
    std::stable_sort(units.begin(), units.end(), [](const UnitDataPtr& a, const UnitDataPtr& b) {
        if (a->Tier() != b->Tier()) return a->Tier() > b->Tier();
        if (a->Level() != b->Level()) return a->Level() > b->Level();
        return a->CardsCount() > b->CardsCount();
    });
}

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
    const std::string roster = UnitsToJson(_allUnitsData);
    const std::string team = UnitsToJson(_activeUnitsData);
    std::string out;
    out.reserve(roster.size() * 5 / 4 + team.size() * 5 / 4 + 8);
    out += "[\"";
    AppendEscaped(out, roster);
    out += "\",\"";
    AppendEscaped(out, team);
    out += "\"]";
    return out;
}

void PlayerTeamService::BuildDefaultRoster() {
    _allUnitsData.clear();
    for (const auto& unit : _teamServiceConfig.defaultUnits)
        _allUnitsData.push_back(std::make_shared<model::UnitData>(unit.Id(), unit.Level(), unit.Tier()));
}

void PlayerTeamService::FromJson(const std::string& value) {
    _allUnitsData.clear();
    _activeUnitsData.clear();
    std::optional<std::vector<std::string>> storedActive;
    // The two texts, or (texts.size() < 2 with `parsed`) what the record reader found instead.
    std::vector<std::string> texts;
    bool parsed = false;
    if (!value.empty()) {
        QuickTextsReader reader(texts);
        if (!nlohmann::json::sax_parse(value, &reader)) {
            texts.clear();
            const engine::data::Field root = engine::data::Document::Parse(value, kKey).Root();
            if (!root.IsNull())
                for (const engine::data::Field& text : root.Elements()) {
                    if (!text.IsString()) break;
                    texts.push_back(text.AsString());
                }
        }
        parsed = !texts.empty();
    }
    if (!parsed) {
        BuildDefaultRoster();
    } else {
        std::vector<model::UnitData> roster = UnitsFromJson(texts[0], std::string(kKey) + "[0]");
        // An empty roster leaves no team to fight with: the text is as good as unreadable.
        if (roster.empty()) throw std::runtime_error(std::string(log_texts::kEmptyRoster));
        _allUnitsData.reserve(roster.size());
        for (auto& unit : roster) _allUnitsData.push_back(std::make_shared<model::UnitData>(std::move(unit)));
        if (texts.size() > 1) {
            storedActive.emplace();
            for (const auto& unit : UnitsFromJson(texts[1], std::string(kKey) + "[1]")) storedActive->push_back(unit.Id());
        }
    }
    if (!storedActive) {
        for (std::size_t i = 0; i < std::min(kTeamSize, _allUnitsData.size()); ++i)
            _activeUnitsData.push_back(_allUnitsData[i]);
        return;
    }
    if (RepairActiveTeam(*storedActive)) {
        std::vector<std::string> repaired;
        for (const auto& unit : _activeUnitsData) repaired.push_back(unit->Id());
        engine::log::Warning(log_texts::kActiveTeamRepaired, Joined(*storedActive), Joined(repaired));
        Save();
    }
}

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
    if (_activeUnitsData.size() != storedIds.size()) return true;
    for (std::size_t i = 0; i < storedIds.size(); ++i)
        if (_activeUnitsData[i]->Id() != storedIds[i]) return true;
    return false;
}

UnitDataPtr PlayerTeamService::FindUnit(std::string_view unitId) const {
    for (const auto& unit : _allUnitsData)
        if (unit->Id() == unitId) return unit;
    return nullptr;
}

UnitDataList PlayerTeamService::GetNonActiveUnitsSorted() const {
    UnitDataList bench;
    for (const auto& unit : _allUnitsData)
        if (std::find(_activeUnitsData.begin(), _activeUnitsData.end(), unit) == _activeUnitsData.end())
            bench.push_back(unit);
    SortByStrength(bench);
    return bench;
}

UnitDataList PlayerTeamService::GetAllUnitsSorted() const {
    UnitDataList all = _activeUnitsData;
    UnitDataList bench = GetNonActiveUnitsSorted();
    all.insert(all.end(), bench.begin(), bench.end());
    return all;
}

UnitDataPtr PlayerTeamService::Change(const UnitDataPtr& unit, UpdateType type, void (model::UnitData::*change)(int),
                                      int amount) {
    if (!unit) return nullptr;
    ((*unit).*change)(amount);
    _signalBus.Fire(Signals::UnitDataUpdateSignal{unit, type});
    Save();
    return unit;
}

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

UnitDataPtr PlayerTeamService::AddUnitCardsAmount(std::string_view unitId, int amount) {
    if (UnitDataPtr unit = FindUnit(unitId)) return AddUnitCardsAmount(unit, amount);
    if (!IsKnownCharacter(unitId)) {
        engine::log::Warning(log_texts::kCardForUnknownCharacter, unitId);
        return nullptr;
    }
    // A card is how a character outside the starting roster joins it.
    auto unit = std::make_shared<model::UnitData>(std::string(unitId), 0, 0, 0);
    _allUnitsData.push_back(unit);
    return AddUnitCardsAmount(unit, amount);
}

void PlayerTeamService::SetAutoTeam() {
    UnitDataList sorted = _allUnitsData;
    SortByStrength(sorted);
    // The strongest stands in the middle.
    static constexpr std::size_t kOrder[kTeamSize] = {1, 0, 2};
    UnitDataList team;
    for (std::size_t index : kOrder)
        if (index < sorted.size()) team.push_back(sorted[index]);
    if (sorted.size() == 1) team = sorted;
    _activeUnitsData = std::move(team);
    _signalBus.Fire(Signals::ActiveUnitTeamChangedSignal{});
    Save();
}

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
    const auto j = slotOf(newUnit.Id());
    if (j != _activeUnitsData.end()) *j = *i;
    *i = incoming;
    const auto slot = static_cast<std::int32_t>(i - _activeUnitsData.begin());

    Signals::AnalyticSignals::CharacterInfoSignal info;
    info.teamSetCharacter = true;
    info.level = _gameProgressService ? _gameProgressService->GetActualLevel() : 0;
    info.wave = _gameProgressService ? _gameProgressService->GetActualStageByLevel() : 0;
    info.slotIndex = slot + 1;
    info.oldUnitIndex = oldUnit.Id();
    info.newUnitIndex = newUnit.Id();
    for (const auto& unit : _activeUnitsData) info.newTeam.push_back(unit->Id());
    std::sort(info.newTeam.begin(), info.newTeam.end());
    _signalBus.Fire(info);
    _signalBus.Fire(Signals::ActiveUnitTeamChangedSignal{});
    Save();
}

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

void PlayerTeamService::RemoveUnitTeam(IUnitTeam& unitTeam) { unitTeam.Dispose(); }

}  // namespace game::economy
