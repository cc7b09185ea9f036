#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane_sdk {

// A parameter's selected value: any JSON value (a string, a number, an object...).
class ParameterVariant {
public:
    ParameterVariant() : _value(0) {}
    explicit ParameterVariant(nlohmann::ordered_json value) : _value(std::move(value)) {}

    const nlohmann::ordered_json& Value() const { return _value; }
    // The value as a 64-bit integer: an integer as it is, a whole finite number in range, or a
    // text that is one ("45", " 45 "); 0 for anything else (no value, a fraction, "abc", an object).
    std::int64_t LongValue() const;
    bool HasValue() const { return !_value.is_null(); }

private:
    nlohmann::ordered_json _value;
};

struct ValueByConditionId {
    nlohmann::ordered_json value;
    int conditionId = 0;
};

// One remote parameter: its default, its values by condition, and the one selected for this run.
class Parameter {
public:
    int Id = 0;
    std::string Key;
    nlohmann::ordered_json DefaultValue;
    std::string Description;
    std::vector<ValueByConditionId> ValuesByConditions;

    const ParameterVariant& SelectedVariant() const { return _selectedVariant; }
    void SelectValueVariant(nlohmann::ordered_json value) { _selectedVariant = ParameterVariant(std::move(value)); }

private:
    ParameterVariant _selectedVariant;
};

// The outcome of an activation: every parameter of the document by its key.
class PrismConfig {
public:
    PrismConfig() = default;
    explicit PrismConfig(std::vector<Parameter> parameters);

    bool HasValue(std::string_view key) const;
    // The selected variant; for an unknown key, the integer 0.
    ParameterVariant GetValue(std::string_view key) const;
    std::size_t Size() const { return _parametersMap.size(); }

private:
    std::map<std::string, Parameter, std::less<>> _parametersMap;
};

}  // namespace orvane_sdk
