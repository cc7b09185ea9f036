#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/loop/clock.h"
#include "engine/storage/preferences.h"
#include "engine/storage/sqlite_handle.h"

namespace engine::storage {

struct SqlitePreferencesOptions {
    // Stamps the name an unreadable file is moved aside to; the system clock when null.
    const loop::IWallClock* clock = nullptr;
};

// Preferences in one SQLite file, "preferences.sqlite3" in the data folder, as the table
// prefs(key TEXT PRIMARY KEY, value) with each value in its own SQLite type (INTEGER, REAL, TEXT).
//
// Everything is read into memory at open; reads never touch the disk. Changes are remembered as
// dirty and deleted keys and written by Save() in one transaction (write-ahead log, synchronous
// FULL), so a crash or kill leaves either the previous save or the new one, never a mix. A save
// that fails throws StorageError and keeps the changes for the next try. Destroying the store does
// not save: the quit sequence saves explicitly, where a failure can still be logged.
//
// Another process holding the file briefly (a backup tool, a second launch) is waited for up to
// kBusyTimeoutMs before an open or a save gives up.
//
// Damage is told apart from trouble around the file: only what SQLite itself reports as not a
// database or as corrupt moves a file aside. A full disk, exhausted file handles, a missing
// permission, a lock or a file of another shape stop with StorageError and leave every file as it
// was, so the player's progress is never hidden behind a fresh store.
class SqlitePreferences final : public IPreferences {
public:
    static constexpr std::string_view kFileName = "preferences.sqlite3";
    static constexpr int kBusyTimeoutMs = 2000;

    using Options = SqlitePreferencesOptions;

    // Opens <dataDir>/preferences.sqlite3, creating the folder and the file when missing. A file
    // SQLite reports as not a database or corrupt is moved aside, logged, and an empty store
    // begins. Every other failure throws StorageError and touches nothing: the folder cannot be
    // created or written, the disk is full, no file handle is left, another process holds the file
    // locked, or something other than our table or a file stands at the path.
    explicit SqlitePreferences(const std::filesystem::path& dataDir, Options options = {});
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::optional<PrefValue> GetValue(std::string_view key) const override { return _values.GetValue(key); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const override;
    double GetFloat(std::string_view key, double defaultValue = 0) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int64_t value) override;
    void SetFloat(std::string_view key, double value) override;
    // A save that finds the file corrupt (damage the open-time check cannot see, such as a broken
    // index) moves it aside, logs an error and writes a new file from the values in memory.
    void Save() override;

    // What the file holds now (saved values only), written to another file through SQLite's
    // backup, which sees one consistent state: other programs may read the copy while this store
    // goes on. Throws StorageError when the copy cannot be written.
    void CopyTo(const std::filesystem::path& file) const;

    // Every key held, in no particular order.
    std::vector<std::string> Keys() const { return _values.Keys(); }
    bool HasUnsavedChanges() const { return _cleared || !_dirty.empty() || !_deleted.empty(); }
    const std::filesystem::path& FilePath() const { return _path; }
    // Where the last damaged file (found at open or by a save) was moved; empty when none was.
    const std::filesystem::path& MovedAsidePath() const { return _movedAside; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    // Opens the file; `load` reads its rows into memory (on top of what is there).
    void Open(bool load = true);
    void Load();
    void CloseConnection();
    void Close();
    void Set(std::string_view key, PrefValue value);
    void WriteChanges();
    void RebuildFromMemory(const std::string& reason);
    [[noreturn]] void FailSave(const char* step) const;

    std::filesystem::path _path;
    const loop::IWallClock* _clock;
    std::filesystem::path _movedAside;
    MemoryPreferences _values;
    KeySet _dirty;    // set since the last save
    KeySet _deleted;  // removed since the last save, maybe still on disk
    bool _cleared = false;

    SqliteDb _db;  // declared before the statements, so it closes after they are finalized
    SqliteStatement _begin, _commit, _rollback, _upsert, _delete, _deleteAll;
};

}  // namespace engine::storage
