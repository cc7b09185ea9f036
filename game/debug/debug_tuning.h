#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/field.h"
#include "engine/storage/preferences.h"
#include "game/battle/flow/battle_config.h"
#include "game/slot_machine/slot_machine_config.h"

// The tuning the debug panel edits while the game runs: the battle's pauses and distances and the
// slot machine's prices, chances and multipliers. Edits live in the very objects the game reads,
// so they act at once; they are stored as one JSON text, laid over the shipped files at the next
// start, and can be written back into those files for a designer to commit.
namespace game::debug {

inline constexpr std::string_view kTuningKey = "DEBUG/TUNING";
inline constexpr std::string_view kGameConfigFile = "config/game_config.json";

// The objects the game reads its tuning from.
struct TuningValues {
    battle::BattleConfig& battle;
    battle::BattleMovementConfig& movement;
    slot_machine::SlotMachineConfig& slotMachine;
};

// The sections as the files write them; the slot machine's with its tuned fields only.
nlohmann::ordered_json BattleConfigJson(const battle::BattleConfig& config);
nlohmann::ordered_json BattleMovementConfigJson(const battle::BattleMovementConfig& config);
nlohmann::ordered_json SlotMachineTuningJson(const slot_machine::SlotMachineConfig& config);

// Edits as stored: only the fields that differ from the shipped files, by section,
//   {"battleConfig": {"comboDelay": 0.8}, "battleMovementConfig": {...}, "slotMachineConfig": {...}}
// where battleConfig and battleMovementConfig are the game configuration's sections of those
// names and slotMachineConfig the slot machine configuration's own fields.
class TuningEdits {
public:
    TuningEdits() = default;
    // Fails (engine::data::DataError naming kTuningKey) on text that is no JSON object, or that
    // names a section or field that is not tuned. Values are checked when laid over a file.
    static TuningEdits Parse(std::string_view text);
    // The stored edits; none stored reads as none. A stored value that cannot be used is kept
    // under "<key>.unreadable" with an error, and reads as none.
    static TuningEdits Load(engine::storage::IPreferences& preferences);
    // The edits between two sets of values, in the shape of the Json functions above.
    static TuningEdits Between(const nlohmann::ordered_json& shipped, const nlohmann::ordered_json& current);

    bool Empty() const { return _json.empty(); }
    const nlohmann::ordered_json& AsJson() const { return _json; }
    // The edits of one file (kGameConfigFile or slot_machine::kSlotMachineConfigFile) in its shape.
    nlohmann::ordered_json ForFile(std::string_view file) const;
    // The file's root with the edits over it; errors name the key and the file.
    engine::data::Field ApplyTo(std::string_view file, const engine::data::Field& root) const;
    // Edits that did not survive the readers: kept as unreadable (with the error logged), then none.
    void Reject(engine::storage::IPreferences& preferences, std::string_view problem);

private:
    nlohmann::ordered_json _json = nlohmann::ordered_json::object();
};

// The live tuning with the shipped values beside it.
class DebugTuning {
public:
    struct Shipped {
        battle::BattleConfig battle;
        battle::BattleMovementConfig movement;
        slot_machine::SlotMachineConfig slotMachine;
    };

    DebugTuning(TuningValues live, Shipped shipped, engine::storage::IPreferences& preferences,
                std::filesystem::path dataRoot);

    TuningValues& Values() { return _live; }
    const Shipped& ShippedValues() const { return _shipped; }
    TuningEdits Edits() const;
    // After an edit: the edits stored under kTuningKey (none left: the key deleted).
    void Store();
    // What the next start would make of the edits, read over the data folder's files as start-up
    // reads them: the first problem (the edits would then be set aside), none when they read.
    std::optional<std::string> Check() const;
    // The shipped values back in the live objects and the stored edits dropped.
    void Reset();
    // The edited sections written into the data folder's files, the rest of each file as it was;
    // the files written. Those values are the shipped ones from then on, so the stored edits go.
    // Throws std::exception when a file cannot be read or written (the files not yet written are
    // left as they were, and the edits stay).
    std::vector<std::filesystem::path> Export();

private:
    nlohmann::ordered_json Current() const;

    TuningValues _live;
    Shipped _shipped;
    nlohmann::ordered_json _shippedJson;
    engine::storage::IPreferences& _preferences;
    std::filesystem::path _dataRoot;
};

}  // namespace game::debug
