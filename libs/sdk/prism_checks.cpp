/*
 * Decides whether a player meets the requirements of a condition or an experiment. RequirementsFit
 * walks the segments and then the event checks, and stops at the first that fails. A segment's
 * JSON values are first converted to floats or texts according to its type, and then go to the
 * typed test, while an event check becomes a numeric test against a single count. The typed tests
 * share AnyEqual for equality and, for numbers and versions, Ordered for the rest. A value that
 * does not convert makes the segment not fit rather than raising an error.
 */
#include "libs/sdk/prism_checks.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace orvane_sdk {
namespace {

// Changes ASCII letters only, whatever the locale; other bytes, such as those of UTF-8 letters,
// pass through, so accented capitals still differ from their small forms.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number as a 32-bit float: a JSON number, or a text that is one whole. Nothing else converts.
std::optional<float> ToFloat(const nlohmann::ordered_json& v) {
    double d = 0;
    if (v.is_number()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return std::nullopt;
        char* end = nullptr;
        d = std::strtod(s.c_str(), &end);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        // The whole text has to be used up: "12 " passes once the trailing blank is skipped,
        // "12px" stops at the p and is refused.
        if (end == s.c_str() || *end != '\0') return std::nullopt;
    } else {
        return std::nullopt;
    }
    const auto f = static_cast<float>(d);
    // strtod also reads "inf" and "nan" as numbers; they are refused here, so the comparisons get
    // finite values only.
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

// A value's text: a string as it is, anything else but null as its JSON.
std::optional<std::string> ToText(const nlohmann::ordered_json& v) {
    if (v.is_null()) return std::nullopt;
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

// All four operators are built from less alone, so floats and version arrays share the code: "<="
// holds when first is not less than prop.
template <class T, class Compare>
bool Ordered(std::string_view condition, const T& prop, const T& first, Compare less) {
    if (condition == "<") return less(prop, first);
    if (condition == "<=") return !less(first, prop);
    if (condition == ">") return less(first, prop);
    if (condition == ">=") return !less(prop, first);
    return false;
}

// An empty optional means the operator is not an equality, which tells the caller to go on to its
// own operators; it is not the same as false.
template <class T, class Equal>
std::optional<bool> AnyEqual(std::string_view condition, std::span<const T> values, Equal equal) {
    if (condition != "=" && condition != "!=") return std::nullopt;
    bool any = false;
    for (const T& v : values)
        if (equal(v)) {
            any = true;
            break;
        }
    return condition == "=" ? any : !any;
}

}  // namespace

bool TestNumeric(float propValue, std::string_view condition, std::span<const float> values) {
    // The check on values must come first: "!=" would hold for an empty list, and values[0] below
    // needs an element.
    if (values.empty() || condition.empty()) return false;
    if (auto r = AnyEqual<float>(condition, values, [&](float v) { return v == propValue; })) return *r;
    return Ordered(condition, propValue, values[0], [](float a, float b) { return a < b; });
}

bool TestString(std::string_view propValue, std::string_view condition, std::span<const std::string> values) {
    if (values.empty() || condition.empty()) return false;
    const std::string prop = Lower(propValue);
    // The listed values are lowered once here, so both the equality and the substring tests can
    // compare bytes.
    std::vector<std::string> lowered;
    lowered.reserve(values.size());
    for (const auto& v : values) lowered.push_back(Lower(v));
    const std::span<const std::string> vs(lowered);
    if (auto r = AnyEqual<std::string>(condition, vs, [&](const std::string& v) { return v == prop; })) return *r;
    if (condition == "contains" || condition == "not_contains") {
        bool any = false;
        for (const auto& v : vs)
            if (prop.find(v) != std::string::npos) {
                any = true;
                break;
            }
        return condition == "contains" ? any : !any;
    }
    return false;
}

std::array<std::uint64_t, 3> ParseVersion(std::string_view text) {
    std::array<std::uint64_t, 3> parts{0, 0, 0};
    std::size_t i = 0;
    while (i < text.size() && !IsDigit(text[i])) ++i;
    for (int place = 0; place < 3 && i < text.size(); ++place) {
        std::uint64_t value = 0;
        while (i < text.size() && IsDigit(text[i])) {
            const auto digit = static_cast<std::uint64_t>(text[i] - '0');
            // The test runs before the multiplication, so the sum cannot wrap. Once saturated, the
            // value stays at the maximum for the remaining digits, which are still consumed.
            value = value > (UINT64_MAX - digit) / 10 ? UINT64_MAX : value * 10 + digit;
            ++i;
        }
        parts[place] = value;
        // A dot continues the version only when digits follow it.
        if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) ++i;
        else break;
    }
    return parts;
}

bool TestVersion(std::string_view propValue, std::string_view condition, std::span<const std::string> values) {
    if (values.empty() || condition.empty()) return false;
    const auto prop = ParseVersion(propValue);
    std::vector<std::array<std::uint64_t, 3>> versions;
    versions.reserve(values.size());
    for (const auto& v : values) versions.push_back(ParseVersion(v));
    const std::span<const std::array<std::uint64_t, 3>> vs(versions);
    if (auto r = AnyEqual<std::array<std::uint64_t, 3>>(condition, vs, [&](const auto& v) { return v == prop; }))
        return *r;
    // Arrays compare place by place from the left, so 1.10.0 ranks above 1.9.0, which a comparison
    // of texts would reverse.
    return Ordered(condition, prop, versions[0], [](const auto& a, const auto& b) { return a < b; });
}

bool SegmentFits(const SegmentRecord& segment, const PlayerFacts& facts) {
    const auto it = facts.properties.find(segment.option);
    const bool present = it != facts.properties.end();
    // The presence tests come before the checks on type and values, so they work for a segment
    // with an empty value list. Past them a missing property never fits, not even with "!=".
    if (segment.condition == "set") return present;
    if (segment.condition == "not_set") return !present;
    if (segment.condition.empty() || segment.values.empty() || !present) return false;
    // Present with no value: nothing to compare, so it does not fit.
    if (!it->second || it->second->is_null()) return false;
    const nlohmann::ordered_json& prop = *it->second;
    if (segment.type == "numeric") {
        const auto p = ToFloat(prop);
        if (!p) return false;
        std::vector<float> values;
        values.reserve(segment.values.size());
        // Every listed value must convert, even for "<" and the like, which then use only the
        // first.
        for (const auto& v : segment.values) {
            const auto f = ToFloat(v);
            if (!f) return false;  // a listed value that is no number: the segment does not fit
            values.push_back(*f);
        }
        return TestNumeric(*p, segment.condition, values);
    }
    if (segment.type == "string" || segment.type == "version") {
        // Values that are not strings are compared by their JSON text, so a property 45 equals a
        // listed "45".
        const auto p = ToText(prop);
        if (!p) return false;
        std::vector<std::string> values;
        values.reserve(segment.values.size());
        for (const auto& v : segment.values) {
            auto t = ToText(v);
            if (!t) return false;
            values.push_back(std::move(*t));
        }
        return segment.type == "string" ? TestString(*p, segment.condition, values)
                                        : TestVersion(*p, segment.condition, values);
    }
    return false;
}

// A missing counter is not read as zero: "<" 3 fails for a player with no counter for the event,
// and only "not_set" fits.
bool PerformedEventFits(const PerformedEventRecord& check, const PlayerFacts& facts) {
    const auto it = facts.counters.find(check.name);
    if (check.condition == "not_set") return it == facts.counters.end();
    if (check.condition.empty() || it == facts.counters.end()) return false;
    const float count[] = {static_cast<float>(check.count)};
    return TestNumeric(static_cast<float>(it->second), check.condition, count);
}

bool RequirementsFit(const Requirements& requirements, const PlayerFacts& facts) {
    for (const auto& s : requirements.segments)
        if (!SegmentFits(s, facts)) return false;
    for (const auto& e : requirements.performedEvents)
        if (!PerformedEventFits(e, facts)) return false;
    return true;
}

}  // namespace orvane_sdk
