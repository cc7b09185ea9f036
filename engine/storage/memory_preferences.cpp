/*
 * Keeps preferences in a hash map whose values remember their kind. Setters replace value and kind
 * together, and typed getters return the default unless the kind matches exactly. Save writes
 * nothing: it counts the call and throws when told to.
 */
#include "engine/storage/preferences.h"

namespace engine::storage {

bool MemoryPreferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }
void MemoryPreferences::DeleteKey(std::string_view key) {
    // Erasing by string_view directly needs C++23, so the key is looked up first, without building
    // a string.
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}
void MemoryPreferences::DeleteAll() { _values.clear(); }

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}
std::int64_t MemoryPreferences::GetInt(std::string_view key, std::int64_t defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<std::int64_t>(&it->second)) return *v;
    return defaultValue;
}
double MemoryPreferences::GetFloat(std::string_view key, double defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // Kinds are not converted: after SetInt stores 3, GetFloat returns its default, not 3.0.
    if (auto* v = std::get_if<double>(&it->second)) return *v;
    return defaultValue;
}
void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), std::string(value));
}
void MemoryPreferences::SetInt(std::string_view key, std::int64_t value) { _values.insert_or_assign(std::string(key), value); }
void MemoryPreferences::SetFloat(std::string_view key, double value) { _values.insert_or_assign(std::string(key), value); }
void MemoryPreferences::Save() {
    // Counted before the throw, so failed saves are included.
    ++_saves;
    if (_failSaves) throw StorageError("MemoryPreferences: save failed (told to fail)");
}
std::optional<PrefValue> MemoryPreferences::Raw(std::string_view key) const {
    if (const PrefValue* v = Find(key)) return *v;
    return std::nullopt;
}
std::vector<std::string> MemoryPreferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& entry : _values) keys.push_back(entry.first);
    return keys;
}

// Points into the map, which keeps its elements in place when it rehashes, so storing other keys
// leaves the pointer valid.
const PrefValue* MemoryPreferences::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

}  // namespace engine::storage
