/*
 * Finds which tuned values differ between the live objects and the shipped ones, and carries those
 * differences to the preferences, over the shipped files or into them. The Sections table drives
 * it: the Json functions give both sides the same shape, Between compares them field by field, and
 * ForFile regroups the result by file for ApplyTo and Export. DebugTuning keeps no list of edits;
 * it derives them anew from the live objects and _shippedJson whenever they are needed.
 * _shippedJson must therefore change together with _shipped, as it does in the constructor and in
 * Export.
 */
#include "game/debug/debug_tuning.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/data/data_error.h"
#include "engine/data/document.h"
#include "engine/data/enum_names.h"
#include "engine/log/log.h"
#include "engine/storage/stored_values.h"
#include "game/debug/log_texts.h"
#include "game/debug/tuning_json.h"
#include "game/slot_machine/slot_machine_content_check.h"

namespace game::debug {

namespace {

using Json = nlohmann::ordered_json;

// Where each stored section lives: its file, and the member of that file's root it is (none:
// the root itself), with the fields the panel edits.
struct Section {
    std::string_view name;
    std::string_view file;
    std::string_view member;
    std::vector<std::string_view> fields;
};

// The one list of what may be edited: Parse rejects names that are not in it, Between compares
// only what it holds, and ForFile takes file and member from it. A field added here must also be
// written by its section's Json function, and a slot machine field must be copied in
// DebugTuning::Reset.
const std::vector<Section>& Sections() {
    static const std::vector<Section> sections{
        {"battleConfig", kGameConfigFile, "battleConfig",
         {"comboDelay", "aiTeamSpawnDelay", "aiTeamTurnDelay", "aiDeathDelay", "victoryDelay", "defeatDelay"}},
        {"battleMovementConfig", kGameConfigFile, "battleMovementConfig",
         {"playerMoveDistance", "playerMoveDuration", "enemyMoveDistance", "enemyMoveDuration", "distanceBetweenTeams"}},
        // The machine's shape (rows, symbols, controllers, view) is left out: the reels are built
        // from it once.
        {"slotMachineConfig", slot_machine::kSlotMachineConfigFile, "",
         {"spinEnergyPrice", "spinMultiplierBlock", "spinMaxMultiplier", "spinHoldTimeToAuto", "useAutoAttack",
          "generalActivitiesChances", "generalComboChances", "abilitiesComboChances", "comboMultiplierMatrix"}},
    };
    return sections;
}

Json Vec3Json(const engine::scene::Vec3& v) { return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }

Json ChancesJson(const std::vector<slot_machine::ComboChance>& chances) {
    Json list = Json::array();
    for (const auto& c : chances)
        list.push_back(Json{{"type", std::string(engine::data::EnumToName(c.type))}, {"chance", FloatJson(c.chance)}});
    return list;
}

// Writes a neighbouring file first and renames it over the target, so a failed write throws with
// the old file still whole. The temporary shares the target's directory because a rename can fail
// across file systems.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the test, so that an error in flushing the last buffered bytes is seen
        // too.
        out.close();
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Json BattleConfigJson(const battle::BattleConfig& c) {
    return Json{{"comboDelay", FloatJson(c.comboDelay)},     {"aiTeamSpawnDelay", FloatJson(c.aiTeamSpawnDelay)},
                {"aiTeamTurnDelay", FloatJson(c.aiTeamTurnDelay)}, {"aiDeathDelay", FloatJson(c.aiDeathDelay)},
                {"victoryDelay", FloatJson(c.victoryDelay)}, {"defeatDelay", FloatJson(c.defeatDelay)}};
}

Json BattleMovementConfigJson(const battle::BattleMovementConfig& c) {
    return Json{{"playerMoveDistance", Vec3Json(c.playerMoveDistance)},
                {"playerMoveDuration", FloatJson(c.playerMoveDuration)},
                {"enemyMoveDistance", Vec3Json(c.enemyMoveDistance)},
                {"enemyMoveDuration", FloatJson(c.enemyMoveDuration)},
                {"distanceBetweenTeams", Vec3Json(c.distanceBetweenTeams)}};
}

Json SlotMachineTuningJson(const slot_machine::SlotMachineConfig& c) {
    Json block = Json::array();
    for (const auto& m : c.spinMultiplierBlock)
        block.push_back(Json{{"spinMultiplier", m.spinMultiplier}, {"energy", m.energy}});
    Json weights = Json::object();
    // Weights are keyed by symbol name: an entry without a symbol is skipped, and of two symbols
    // sharing a name the later one's weight remains.
    for (const auto& [symbol, weight] : c.generalActivitiesChances)
        if (symbol) weights[symbol->name] = FloatJson(weight);
    Json matrix = Json::array();
    for (const auto& row : c.comboMultiplierMatrix) {
        Json values = Json::array();
        for (float v : row) values.push_back(FloatJson(v));
        matrix.push_back(std::move(values));
    }
    return Json{{"spinEnergyPrice", c.spinEnergyPrice},
                {"spinMultiplierBlock", std::move(block)},
                {"spinMaxMultiplier", c.spinMaxMultiplier},
                {"spinHoldTimeToAuto", FloatJson(c.spinHoldTimeToAuto)},
                {"useAutoAttack", c.useAutoAttack},
                {"generalActivitiesChances", std::move(weights)},
                {"generalComboChances", ChancesJson(c.generalComboChances)},
                {"abilitiesComboChances", ChancesJson(c.abilitiesComboChances)},
                {"comboMultiplierMatrix", std::move(matrix)}};
}

// Names are checked against Sections in two passes, the sections at the root and then the fields
// of each section present, so one unknown name fails the whole text instead of being dropped from
// it.
TuningEdits TuningEdits::Parse(std::string_view text) {
    const engine::data::Document document = engine::data::Document::Parse(text, std::string(kTuningKey));
    const engine::data::Field root = document.Root();
    std::vector<std::string_view> names;
    for (const Section& s : Sections()) names.push_back(s.name);
    root.RejectUnknown(names);
    for (const Section& s : Sections())
        if (auto section = root.Find(s.name)) section->RejectUnknown(s.fields);
    TuningEdits edits;
    edits._json = root.JsonValue();
    // Empty sections say nothing.
    for (auto it = edits._json.begin(); it != edits._json.end();) it = it->empty() ? edits._json.erase(it) : std::next(it);
    return edits;
}

TuningEdits TuningEdits::Load(engine::storage::IPreferences& preferences) {
    const auto value = preferences.GetValue(kTuningKey);
    if (!value) return {};
    const auto* text = std::get_if<std::string>(&*value);
    if (!text) {
        engine::storage::KeepUnreadable(preferences, kTuningKey,
                                        fmt::format(log_texts::kTuningNotText, engine::storage::TypeName(*value),
                                                    engine::storage::Describe(*value)));
        return {};
    }
    try {
        return Parse(*text);
    } catch (const engine::data::DataError& e) {
        engine::storage::KeepUnreadable(preferences, kTuningKey, e.what());
        return {};
    }
}

// Compares the JSON forms, each field as a whole. With a shipped comboDelay of 0.5 and a live one
// of 0.8 the result is {"battleConfig": {"comboDelay": 0.8}}; a change to one entry of
// comboMultiplierMatrix stores the whole matrix.
TuningEdits TuningEdits::Between(const Json& shipped, const Json& current) {
    TuningEdits edits;
    for (const Section& s : Sections()) {
        const std::string name(s.name);
        if (!current.contains(name) || !shipped.contains(name)) continue;
        for (std::string_view f : s.fields) {
            const std::string field(f);
            // Both sides are const, and operator[] on a const object requires the key to exist:
            // the Json functions must write every field that Sections lists.
            const Json& now = current[name][field];
            if (now != shipped[name][field]) edits._json[name][field] = now;
        }
    }
    return edits;
}

// A section with a member becomes a nested object, while the slot machine's fields go straight to
// the top: {"battleConfig": {"comboDelay": 0.8}} for the one file, {"spinEnergyPrice": 5} for the
// other. A file without edits gives an empty object, which ApplyTo and Export take as nothing to
// do.
Json TuningEdits::ForFile(std::string_view file) const {
    Json fileEdits = Json::object();
    for (const Section& s : Sections()) {
        if (s.file != file || !_json.contains(std::string(s.name))) continue;
        const Json& section = _json[std::string(s.name)];
        if (s.member.empty()) {
            for (const auto& [key, value] : section.items()) fileEdits[key] = value;
        } else {
            fileEdits[std::string(s.member)] = section;
        }
    }
    return fileEdits;
}

engine::data::Field TuningEdits::ApplyTo(std::string_view file, const engine::data::Field& root) const {
    const Json fileEdits = ForFile(file);
    if (fileEdits.empty()) return root;
    Json merged = root.JsonValue();
    for (const auto& [key, value] : fileEdits.items()) {
        // Objects merge one level deep: an edited comboDelay keeps the file's other battleConfig
        // fields, and generalActivitiesChances is replaced symbol by symbol. Arrays and plain
        // values replace the file's whole.
        if (value.is_object() && merged.contains(key) && merged[key].is_object()) {
            for (const auto& [field, v] : value.items()) merged[key][field] = v;
        } else {
            merged[key] = value;
        }
    }
    // Parsed again so that the readers get a Field as they would from the file itself, under the
    // name "DEBUG/TUNING over config/game_config.json" for the game configuration.
    return engine::data::Document::Parse(merged.dump(), fmt::format("{} over {}", kTuningKey, file)).Root();
}

void TuningEdits::Reject(engine::storage::IPreferences& preferences, std::string_view problem) {
    engine::storage::KeepUnreadable(preferences, kTuningKey, problem);
    _json = Json::object();
}

DebugTuning::DebugTuning(TuningValues live, Shipped shipped, engine::storage::IPreferences& preferences,
                         std::filesystem::path dataRoot)
    : _live(live), _shipped(std::move(shipped)), _preferences(preferences), _dataRoot(std::move(dataRoot)) {
    // Read from the members, since the shipped parameter has been moved from by now.
    _shippedJson = Json{{"battleConfig", BattleConfigJson(_shipped.battle)},
                        {"battleMovementConfig", BattleMovementConfigJson(_shipped.movement)},
                        {"slotMachineConfig", SlotMachineTuningJson(_shipped.slotMachine)}};
}

Json DebugTuning::Current() const {
    return Json{{"battleConfig", BattleConfigJson(_live.battle)},
                {"battleMovementConfig", BattleMovementConfigJson(_live.movement)},
                {"slotMachineConfig", SlotMachineTuningJson(_live.slotMachine)}};
}

TuningEdits DebugTuning::Edits() const { return TuningEdits::Between(_shippedJson, Current()); }

// Works from the difference and not from the last edit, so dragging comboDelay from 0.5 to 0.8 and
// back to 0.5 ends with the key deleted.
void DebugTuning::Store() {
    const TuningEdits edits = Edits();
    if (edits.Empty()) {
        _preferences.DeleteKey(kTuningKey);
        return;
    }
    _preferences.SetString(kTuningKey, edits.AsJson().dump());
}

// Runs the readers over a merged copy of the freshly loaded files and leaves the live objects and
// the stored edits alone. A DataError on the way ends the check with its text; otherwise the first
// finding of CheckSlotMachineConfig is returned.
std::optional<std::string> DebugTuning::Check() const {
    const TuningEdits edits = Edits();
    if (edits.Empty()) return std::nullopt;
    try {
        const auto game = edits.ApplyTo(kGameConfigFile, engine::data::Document::Load(_dataRoot / kGameConfigFile,
                                                                                       std::string(kGameConfigFile))
                                                             .Root());
        // The results are dropped: these two calls are made for the errors they throw.
        battle::BattleConfig::FromRecord(game["battleConfig"]);
        battle::BattleMovementConfig::FromRecord(game["battleMovementConfig"]);
        const std::string slotFile(slot_machine::kSlotMachineConfigFile);
        const auto slot = edits.ApplyTo(slotFile, engine::data::Document::Load(_dataRoot / slotFile, slotFile).Root());
        // The symbols the machine was built from: only the values are in question.
        const auto tuned = slot_machine::SlotMachineConfig::FromRecord(slot, _live.slotMachine.symbols);
        const auto problems = slot_machine::CheckSlotMachineConfig(slot, tuned);
        if (!problems.empty()) return problems.front().what();
    } catch (const engine::data::DataError& e) {
        return e.what();
    }
    return std::nullopt;
}

void DebugTuning::Reset() {
    _live.battle = _shipped.battle;
    _live.movement = _shipped.movement;
    // Field by field: the symbols and reels the machine was built from stay where they are.
    auto& live = _live.slotMachine;
    const auto& shipped = _shipped.slotMachine;
    // The machine is not copied whole, so a tuned field left out of this list would keep its
    // edited value after a Reset.
    live.spinEnergyPrice = shipped.spinEnergyPrice;
    live.spinMultiplierBlock = shipped.spinMultiplierBlock;
    live.spinMaxMultiplier = shipped.spinMaxMultiplier;
    live.spinHoldTimeToAuto = shipped.spinHoldTimeToAuto;
    live.useAutoAttack = shipped.useAutoAttack;
    live.generalActivitiesChances = shipped.generalActivitiesChances;
    live.generalComboChances = shipped.generalComboChances;
    live.abilitiesComboChances = shipped.abilitiesComboChances;
    live.comboMultiplierMatrix = shipped.comboMultiplierMatrix;
    _preferences.DeleteKey(kTuningKey);
    engine::log::Info(log_texts::kTuningReset, kTuningKey);
}

// Patches each file that has edits; with none it writes nothing and returns an empty list.
std::vector<std::filesystem::path> DebugTuning::Export() {
    const TuningEdits edits = Edits();
    std::vector<std::filesystem::path> written;
    for (std::string_view file : {kGameConfigFile, slot_machine::kSlotMachineConfigFile}) {
        const Json fileEdits = edits.ForFile(file);
        if (fileEdits.empty()) continue;
        const std::filesystem::path path = _dataRoot / file;
        WriteFileAtomically(path, PatchJsonText(ReadFile(path), fileEdits));
        engine::log::Info(log_texts::kTuningExported, path.string());
        written.push_back(path);
    }
    // A throw above skips all of this, so the edits still stand and the next Export writes every
    // edited file again, including one already written.
    _shipped.battle = _live.battle;
    _shipped.movement = _live.movement;
    _shipped.slotMachine = _live.slotMachine;
    _shippedJson = Current();
    _preferences.DeleteKey(kTuningKey);
    return written;
}

}  // namespace game::debug
