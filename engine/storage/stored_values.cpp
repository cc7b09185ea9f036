/*
 * Reads typed values out of an IPreferences store with three outcomes: an absent key gives the
 * fallback silently, a value of the wanted type and range is returned, and anything else goes
 * through KeepUnreadable before the fallback is returned. No number or text is converted to
 * another type on the way. Nothing here calls Save, so a copy made by a bad read waits for the
 * caller's next save.
 */
#include "engine/storage/stored_values.h"

#include <fmt/format.h>

#include <variant>

#include "engine/log/log.h"
#include "engine/storage/log_texts.h"

namespace engine::storage {

std::string UnreadableKey(std::string_view key) { return std::string(key) + ".unreadable"; }

std::string_view TypeName(const PrefValue& value) {
    if (std::holds_alternative<std::int64_t>(value)) return "INTEGER";
    if (std::holds_alternative<double>(value)) return "REAL";
    return "TEXT";
}

std::string Describe(const PrefValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) return fmt::format("{}", *d);
    const auto& text = std::get<std::string>(value);
    // The limit counts bytes: a text of 40 is shown whole, one of 41 is cut to its first 40 and
    // gets "...", which keeps a long value from filling the log line.
    return "'" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "'";
}

void CopyStoredValue(IPreferences& preferences, std::string_view from, std::string_view to) {
    const auto value = preferences.GetValue(from);
    if (!value) return;
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) preferences.SetString(to, v);
            else if constexpr (std::is_same_v<V, std::int64_t>) preferences.SetInt(to, v);
            else preferences.SetFloat(to, v);
        },
        *value);
}

void KeepUnreadable(IPreferences& preferences, std::string_view key, std::string_view problem) {
    if (!preferences.HasKey(key)) return;
    // The name is fixed per key, so a later unreadable value replaces the earlier copy. The key
    // keeps its bad value, so each further read copies and logs again until something overwrites
    // it.
    const std::string aside = UnreadableKey(key);
    CopyStoredValue(preferences, key, aside);
    log::Error(log_texts::kStoredValueUnreadable, key, problem, aside);
}

std::int64_t ReadStoredInteger(IPreferences& preferences, std::string_view key, std::int64_t fallback,
                               std::int64_t min, std::int64_t max, std::string_view typeName) {
    const auto value = preferences.GetValue(key);
    if (!value) return fallback;
    if (const auto* v = std::get_if<std::int64_t>(&*value)) {
        if (*v >= min && *v <= max) return *v;
        // With min 0, -5 is logged as "-5 is negative"; with min -10, -20 is logged as out of
        // range for typeName.
        KeepUnreadable(preferences, key,
                       min == 0 && *v < 0 ? fmt::format("{} is negative", *v)
                                          : fmt::format("{} is out of range for {}", *v, typeName));
        return fallback;
    }
    KeepUnreadable(preferences, key,
                   fmt::format("expected an INTEGER, found the {} {}", TypeName(*value), Describe(*value)));
    return fallback;
}

std::string ReadStoredText(IPreferences& preferences, std::string_view key, std::string_view fallback) {
    const auto value = preferences.GetValue(key);
    if (!value) return std::string(fallback);
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    KeepUnreadable(preferences, key,
                   fmt::format("expected a TEXT, found the {} {}", TypeName(*value), Describe(*value)));
    return std::string(fallback);
}

}  // namespace engine::storage
