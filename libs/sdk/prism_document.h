#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/enum_names.h"
#include "engine/data/field.h"

namespace orvane_sdk {

enum class ExperimentStatus { running = 0, collecting = 1, skipped = 2 };

inline constexpr engine::data::EnumEntry<ExperimentStatus> kExperimentStatusNames[] = {
    {ExperimentStatus::running, "running"},
    {ExperimentStatus::collecting, "collecting"},
    {ExperimentStatus::skipped, "skipped"},
};

}  // namespace orvane_sdk

namespace engine::data {
template <>
struct EnumTable<orvane_sdk::ExperimentStatus> {
    static constexpr std::string_view kTypeName = "ExperimentStatus";
    static std::span<const EnumEntry<orvane_sdk::ExperimentStatus>> Entries() {
        return orvane_sdk::kExperimentStatusNames;
    }
};
}  // namespace engine::data

namespace orvane_sdk {

// The config service's document, read whole through the record reader: a missing key, a wrong
// type, an unknown status or a duplicate (parameter key, condition id within a parameter) fails
// with the reader's error, which names the JSON pointer.

struct SegmentRecord {
    int id = 0;
    std::string type;  // "numeric", "string" or "version"; any other never fits
    std::vector<nlohmann::ordered_json> values;
    std::string option;  // the property tested
    std::string condition;
};

struct PerformedEventRecord {
    int id = 0;
    std::string name;
    int count = 0;
    std::string condition;
};

// What a condition or an experiment requires of the player: every segment and every event check.
struct Requirements {
    std::vector<SegmentRecord> segments;
    std::vector<PerformedEventRecord> performedEvents;
};

struct ConditionRecord {
    int id = 0;
    std::string name;
    int priority = 0;
    Requirements requirements;
};

struct ValueByCondition {
    nlohmann::ordered_json value;
    int conditionId = 0;
};

struct ParameterRecord {
    int id = 0;
    std::string key;
    nlohmann::ordered_json defaultValue;
    std::string description;
    std::vector<ValueByCondition> conditions;
};

struct VariantParameterRecord {
    std::string key;
    nlohmann::ordered_json value;
    bool useDefaultValue = false;
};

struct VariantRecord {
    int id = 0;
    std::string name;
    float percentage = 0;  // null reads as 0: an equal share of what the others leave
    std::vector<VariantParameterRecord> parameters;
};

struct ExperimentRecord {
    int id = 0;
    std::string name;
    std::string description;
    ExperimentStatus status = ExperimentStatus::running;
    bool newUsersOnly = false;
    float percentage = 0;  // 0..100
    std::vector<VariantRecord> variants;
    Requirements requirements;
};

struct ConfigDocument {
    std::vector<ParameterRecord> parameters;
    std::vector<ConditionRecord> conditions;
    std::vector<ExperimentRecord> experiments;

    static ConfigDocument FromRecord(const engine::data::Field& root);
};

}  // namespace orvane_sdk
