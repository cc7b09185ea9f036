#include "engine/storage/sqlite_preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/file_quarantine.h"
#include "engine/storage/log_texts.h"

namespace engine::storage {
namespace {

// A failure while opening or reading the file; `code` decides whether the file itself is at fault.
struct OpenFailure {
    int code;
    std::string message;
};

[[noreturn]] void ThrowOpenFailure(sqlite3* db, int rc, std::string_view step) {
    throw OpenFailure{rc, fmt::format("{}: {}", step, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

// Only SQLite's own verdict on the bytes condemns a file. Locks, memory, a full disk, exhausted
// file handles (SQLite says "unable to open" for those), I/O errors or a missing permission say
// nothing about the contents: moving a healthy store aside for them would hide the player's
// progress behind an empty one.
bool IsFileFault(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A save that failed because the file is damaged, as opposed to locked, full or unwritable.
class CorruptStoreError : public StorageError {
public:
    using StorageError::StorageError;
};

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string text = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw OpenFailure{rc, fmt::format("{}: {}", sql, text)};
    }
}

SqliteStatement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw,
                                nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) ThrowOpenFailure(db, rc, sql);
    return statement;
}

void CheckIntegrity(sqlite3* db) {
    auto check = Prepare(db, "PRAGMA quick_check");
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) ThrowOpenFailure(db, rc, "quick_check");
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    std::string_view verdict = text ? text : "";
    if (verdict == "ok") return;
    // The report lists every damaged page; the first few lines are enough for the log.
    std::string summary(verdict.substr(0, 240));
    std::replace(summary.begin(), summary.end(), '\n', ' ');
    if (verdict.size() > summary.size()) summary += " ...";
    throw OpenFailure{SQLITE_CORRUPT, fmt::format("quick_check: {}", summary)};
}

// Which of the store's files existed before an open, so that an open that is refused can take
// back the empty files it created (a new store, a write-ahead log, its index) and leave the folder
// as it found it. A file that was there before is never touched.
class FilesBefore {
public:
    explicit FilesBefore(const std::filesystem::path& store)
        : _files{store, store.native() + "-wal", store.native() + "-shm"} {
        for (std::size_t i = 0; i < _files.size(); ++i) _existed[i] = Exists(_files[i]);
    }
    void RemoveWhatTheOpenLeft() const {
        for (std::size_t i = 0; i < _files.size(); ++i) {
            if (_existed[i] || !Exists(_files[i])) continue;
            std::error_code ec;
            // The log and the store only while empty: a byte in them could be someone's data. The
            // index of the log holds nothing that is not in the log.
            const bool isIndex = i == 2;
            if (!isIndex && std::filesystem::file_size(_files[i], ec) != 0) continue;
            std::filesystem::remove(_files[i], ec);
        }
    }

private:
    static bool Exists(const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
    }
    std::array<std::filesystem::path, 3> _files;
    std::array<bool, 3> _existed{};
};

std::string_view ColumnText(sqlite3_stmt* s, int column) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string_view{};
}

}  // namespace

SqlitePreferences::SqlitePreferences(const std::filesystem::path& dataDir, Options options)
    : _path(dataDir / kFileName), _clock(options.clock) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) throw StorageError(fmt::format("Cannot create the data folder {}: {}", dataDir.string(), ec.message()));

    const FilesBefore before(_path);
    std::string reason;
    try {
        Open();
        return;
    } catch (const OpenFailure& f) {
        bool present = std::filesystem::exists(std::filesystem::symlink_status(_path, ec));
        if (!present || !IsFileFault(f.code)) {
            Close();
            before.RemoveWhatTheOpenLeft();
            throw StorageError(fmt::format("Cannot open preferences {}: {}", _path.string(), f.message));
        }
        reason = f.message;
    }

    Close();
    loop::SystemWallClock systemClock;
    const loop::IWallClock& clock = options.clock ? *options.clock : systemClock;
    _movedAside = QuarantineFile(_path, clock.NowUnixMs());
    log::Error(log_texts::kPreferencesUnreadable, _path.string(), reason, _movedAside.string());
    try {
        Open();
    } catch (const OpenFailure& f) {
        Close();
        throw StorageError(fmt::format("Cannot create preferences {}: {}", _path.string(), f.message));
    }
}

SqlitePreferences::~SqlitePreferences() = default;

void SqlitePreferences::Open(bool load) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(raw);  // a handle comes back even when the open fails, and must be closed
    if (rc != SQLITE_OK) ThrowOpenFailure(raw, rc, "open");
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // SQLite quietly falls back to read-only for a file we may not write; every save would then
    // fail, so say so now. The file itself is fine and stays where it is.
    if (sqlite3_db_readonly(raw, "main") == 1) throw OpenFailure{SQLITE_READONLY, "the file is read-only"};

    // The write-ahead log commits with one sync and keeps the previous state whole until the commit
    // record is on disk; FULL syncs that record on every commit, so a saved change survives power loss.
    Exec(raw, "PRAGMA journal_mode=WAL");
    Exec(raw, "PRAGMA synchronous=FULL");
    CheckIntegrity(raw);
    Exec(raw, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
    if (load) Load();

    _begin = Prepare(raw, "BEGIN IMMEDIATE");
    _commit = Prepare(raw, "COMMIT");
    _rollback = Prepare(raw, "ROLLBACK");
    _upsert = Prepare(raw, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    _delete = Prepare(raw, "DELETE FROM prefs WHERE key = ?1");
    _deleteAll = Prepare(raw, "DELETE FROM prefs");
}

void SqlitePreferences::Load() {
    auto select = Prepare(_db.get(), "SELECT key, value FROM prefs");
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        if (sqlite3_column_type(s, 0) == SQLITE_NULL) continue;
        std::string_view key = ColumnText(s, 0);
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: _values.SetInt(key, sqlite3_column_int64(s, 1)); break;
            case SQLITE_FLOAT: _values.SetFloat(key, sqlite3_column_double(s, 1)); break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: _values.SetString(key, ColumnText(s, 1)); break;
            default: log::Warning(log_texts::kPreferencesKeyWithoutValue, key); break;
        }
    }
    if (rc != SQLITE_DONE) ThrowOpenFailure(_db.get(), rc, "read");
}

void SqlitePreferences::CloseConnection() {
    _begin.reset();
    _commit.reset();
    _rollback.reset();
    _upsert.reset();
    _delete.reset();
    _deleteAll.reset();
    _db.reset();
}

void SqlitePreferences::Close() {
    CloseConnection();
    _values.DeleteAll();
}

bool SqlitePreferences::HasKey(std::string_view key) const { return _values.HasKey(key); }
std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return _values.GetString(key, defaultValue);
}
std::int64_t SqlitePreferences::GetInt(std::string_view key, std::int64_t defaultValue) const {
    return _values.GetInt(key, defaultValue);
}
double SqlitePreferences::GetFloat(std::string_view key, double defaultValue) const {
    return _values.GetFloat(key, defaultValue);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void SqlitePreferences::SetInt(std::string_view key, std::int64_t value) { Set(key, value); }
void SqlitePreferences::SetFloat(std::string_view key, double value) { Set(key, value); }

void SqlitePreferences::Set(std::string_view key, PrefValue value) {
    // Containers write their whole text on every save request; an unchanged value costs no disk write.
    if (const PrefValue* current = _values.Find(key); current && *current == value) return;
    std::visit(
        [&](auto&& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) _values.SetString(key, v);
            else if constexpr (std::is_same_v<V, std::int64_t>) _values.SetInt(key, v);
            else _values.SetFloat(key, v);
        },
        value);
    if (auto it = _deleted.find(key); it != _deleted.end()) _deleted.erase(it);
    _dirty.emplace(key);
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    if (!_values.HasKey(key)) return;
    _values.DeleteKey(key);
    if (auto it = _dirty.find(key); it != _dirty.end()) _dirty.erase(it);
    _deleted.emplace(key);
}

void SqlitePreferences::DeleteAll() {
    // Everything on disk is either loaded or listed as deleted, so with both empty the disk is too.
    if (_values.Size() == 0 && _deleted.empty()) return;
    _values.DeleteAll();
    _dirty.clear();
    _deleted.clear();
    _cleared = true;
}

void SqlitePreferences::Save() {
    if (!HasUnsavedChanges()) return;
    if (!_db) throw StorageError(fmt::format("Preferences {} are not open", _path.string()));
    try {
        WriteChanges();
    } catch (const CorruptStoreError& e) {
        RebuildFromMemory(e.what());
    }
    _dirty.clear();
    _deleted.clear();
    _cleared = false;
}

void SqlitePreferences::WriteChanges() {
    sqlite3* db = _db.get();
    auto step = [&](sqlite3_stmt* statement, const char* what) {
        StatementUse use(statement);
        if (sqlite3_step(statement) != SQLITE_DONE) FailSave(what);
    };
    auto bindKey = [&](sqlite3_stmt* statement, std::string_view key) {
        if (sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
            FailSave("bind key");
    };

    step(_begin.get(), "begin");
    // Until the commit succeeds, leaving this scope rolls back: disk and memory stay as they were.
    struct RollbackUnlessCommitted {
        sqlite3* db;
        sqlite3_stmt* rollback;
        ~RollbackUnlessCommitted() {
            if (sqlite3_get_autocommit(db)) return;
            StatementUse use(rollback);
            sqlite3_step(rollback);
        }
    } guard{db, _rollback.get()};

    if (_cleared) step(_deleteAll.get(), "clear");
    for (const std::string& key : _deleted) {
        bindKey(_delete.get(), key);
        step(_delete.get(), "delete");
    }
    for (const std::string& key : _dirty) {
        const PrefValue* value = _values.Find(key);
        if (!value) continue;
        sqlite3_stmt* s = _upsert.get();
        bindKey(s, key);
        int rc = std::visit(
            [&](auto&& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    return sqlite3_bind_text64(s, 2, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
                else if constexpr (std::is_same_v<V, std::int64_t>) return sqlite3_bind_int64(s, 2, v);
                else return sqlite3_bind_double(s, 2, v);
            },
            *value);
        if (rc != SQLITE_OK) FailSave("bind value");
        step(s, "write");
    }
    step(_commit.get(), "commit");
}

// Memory holds every value the file had (all were read at open) and every change since, so a new
// file written from it loses nothing the player had.
void SqlitePreferences::RebuildFromMemory(const std::string& reason) {
    CloseConnection();
    loop::SystemWallClock systemClock;
    const loop::IWallClock& clock = _clock ? *_clock : systemClock;
    try {
        _movedAside = QuarantineFile(_path, clock.NowUnixMs());
    } catch (const StorageError&) {
        // The damaged file stays in use; the changes stay in memory for the next try.
        try {
            Open(false);
        } catch (const OpenFailure&) {
            CloseConnection();
        }
        throw;
    }
    log::Error(log_texts::kPreferencesDamaged, _path.string(), reason, _movedAside.string());
    try {
        Open(false);
    } catch (const OpenFailure& f) {
        CloseConnection();
        throw StorageError(fmt::format("Cannot create preferences {}: {}", _path.string(), f.message));
    }
    _deleted.clear();
    _cleared = false;
    for (std::string& key : _values.Keys()) _dirty.insert(std::move(key));
    WriteChanges();
}

void SqlitePreferences::CopyTo(const std::filesystem::path& file) const {
    if (!_db) throw StorageError(fmt::format("Preferences {} are not open", _path.string()));
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDb copy(raw);
    auto fail = [&](const char* what) {
        throw StorageError(fmt::format("Could not copy preferences to {} ({}): {}", file.string(), what,
                                       copy ? sqlite3_errmsg(copy.get()) : "out of memory"));
    };
    if (opened != SQLITE_OK) fail("open");
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", _db.get(), "main");
    if (!backup) fail("start");
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) fail("copy");
}

void SqlitePreferences::FailSave(const char* step) const {
    const std::string message =
        fmt::format("Could not save preferences to {} ({}): {}", _path.string(), step, sqlite3_errmsg(_db.get()));
    if (IsFileFault(sqlite3_extended_errcode(_db.get()))) throw CorruptStoreError(message);
    throw StorageError(message);
}

}  // namespace engine::storage
