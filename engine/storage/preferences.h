#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

// Key/value preferences: string, integer and float values under string keys. Changes are kept in
// memory and become durable only on Save(), so a half-finished change never reaches the disk.
namespace engine::storage {

using PrefValue = std::variant<std::int64_t, double, std::string>;

class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // The stored value in its own type; none when nothing is stored under the key. Typed reads
    // with ranges (stored_values.h) start here.
    virtual std::optional<PrefValue> GetValue(std::string_view key) const = 0;
    // A value of another kind under the key reads as the default.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const = 0;
    virtual double GetFloat(std::string_view key, double defaultValue = 0) const = 0;

    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, std::int64_t value) = 0;
    virtual void SetFloat(std::string_view key, double value) = 0;

    // Makes every change since the last save durable, all or nothing. Throws StorageError on failure
    // (the changes stay in memory for the next try).
    virtual void Save() = 0;
};

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The in-memory store (tests, and the fallback when no file can be used). Save counts calls and can be
// told to fail.
class MemoryPreferences : public IPreferences {
public:
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::optional<PrefValue> GetValue(std::string_view key) const override { return Raw(key); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const override;
    double GetFloat(std::string_view key, double defaultValue = 0) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int64_t value) override;
    void SetFloat(std::string_view key, double value) override;
    void Save() override;

    int SaveCount() const { return _saves; }
    void FailSaves(bool fail) { _failSaves = fail; }
    std::optional<PrefValue> Raw(std::string_view key) const;
    // The stored value without a copy; null when absent. Valid until the key is next changed.
    const PrefValue* Find(std::string_view key) const;
    std::size_t Size() const { return _values.size(); }
    // Every key, in no particular order.
    std::vector<std::string> Keys() const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, PrefValue, Hash, std::equal_to<>> _values;
    int _saves = 0;
    bool _failSaves = false;
};

}  // namespace engine::storage
