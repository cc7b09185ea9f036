#include "engine/storage/sqlite_preferences.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/storage/sqlite_handle.h"
#include "support/temp_dir.h"

using namespace engine;
using engine::storage::SqlitePreferences;
using engine::storage::StorageError;
using test_support::TempDir;

namespace {

// A second connection to the same file: what another process, or the disk itself, would see.
class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& file) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        _db.reset(raw);
    }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        int rc = sqlite3_exec(_db.get(), sql.c_str(), nullptr, nullptr, &error);
        std::string text = error ? error : "";
        sqlite3_free(error);
        ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << text;
    }
    // Column 0 of every row, as text.
    std::vector<std::string> Column(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db.get(), sql.c_str(), -1, &raw, nullptr), SQLITE_OK) << sqlite3_errmsg(_db.get());
        storage::SqliteStatement s(raw);
        std::vector<std::string> out;
        while (s && sqlite3_step(s.get()) == SQLITE_ROW) {
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
            out.emplace_back(p ? std::string(p, sqlite3_column_bytes(s.get(), 0)) : "NULL");
        }
        return out;
    }
    std::string One(const std::string& sql) {
        auto rows = Column(sql);
        return rows.empty() ? "" : rows.front();
    }

private:
    storage::SqliteDb _db;
};

std::filesystem::path FileIn(const TempDir& dir) { return dir / SqlitePreferences::kFileName; }

// SQLite's own waits (the busy time-out), in virtual time: the default file system layer of this
// test program forwards everything to SQLite's, except that a sleep only counts the time asked
// for and lets a test act, as another process would, while the store waits.
class VirtualSleep {
public:
    static VirtualSleep& Instance() {
        static VirtualSleep instance;
        return instance;
    }
    long long SleptUs() const { return _sleptUs; }
    void Reset(std::function<void(long long sleptUs)> onSleep = {}) {
        _sleptUs = 0;
        _onSleep = std::move(onSleep);
    }

private:
    VirtualSleep() {
        _vfs = *sqlite3_vfs_find(nullptr);
        _vfs.zName = "virtual-sleep";
        _vfs.xSleep = [](sqlite3_vfs*, int us) {
            VirtualSleep& self = Instance();
            self._sleptUs += us;
            if (self._onSleep) self._onSleep(self._sleptUs);
            return us;
        };
        sqlite3_vfs_register(&_vfs, 1);
    }
    sqlite3_vfs _vfs{};
    long long _sleptUs = 0;
    std::function<void(long long)> _onSleep;
};

class VirtualSleepEnvironment : public ::testing::Environment {
public:
    void SetUp() override { VirtualSleep::Instance().Reset(); }
};
const auto* const kVirtualSleep = ::testing::AddGlobalTestEnvironment(new VirtualSleepEnvironment);

// Every entry of a folder with its size and a hash of its bytes ("folder" for a folder): what
// "left as it was" means.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.is_directory()) {
            entries[e.path().filename().string()] = "folder";
            continue;
        }
        const std::string bytes = test_support::ReadFile(e.path());
        entries[e.path().filename().string()] =
            std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return entries;
}

// Runs `body` in a forked child (whose limits it may lower without touching this process) and
// returns its exit status; the child never returns into the test runner.
int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        int status = 99;
        try {
            status = body();
        } catch (...) {
        }
        _exit(status);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// What the child reports about one open.
enum OpenOutcome : int { kRefused = 0, kOpened = 1, kOtherError = 2 };

int TryOpen(const std::filesystem::path& dir) {
    try {
        SqlitePreferences prefs(dir);
        return kOpened;
    } catch (const StorageError& e) {
        return std::strlen(e.what()) > 0 ? kRefused : kOtherError;
    } catch (...) {
        return kOtherError;
    }
}

// The sanitizers check a dynamic type the first time they meet it by writing to a pipe, which a
// process without file handles cannot open. An open refused while handles are left meets every
// type of the refusal path first, so the check under the limit finds them known.
void MeetTheRefusalPathOnce() {
    TempDir elsewhere;
    std::filesystem::create_directory(FileIn(elsewhere));
    TryOpen(elsewhere.Path());
}

// The lowest file descriptor not in use: a limit there leaves the process no new handle at all.
rlim_t LowestFreeDescriptor() {
    const int fd = dup(STDIN_FILENO);
    close(fd);
    return static_cast<rlim_t>(fd);
}

}  // namespace

TEST(SqlitePreferences, AllThreeTypesSurviveReopenInTheirOwnSqliteType) {
    TempDir dir;
    const std::string withNul("a\0b", 3);
    {
        SqlitePreferences prefs(dir.Path());
        prefs.SetString("text", "{\"level\":3}");
        prefs.SetString("empty", "");
        prefs.SetString("nul", withNul);
        prefs.SetString("unicode", "Pi\xC3\xB1" "a \xE2\x9C\x93");
        prefs.SetInt("int", std::numeric_limits<std::int64_t>::min());
        prefs.SetInt("big", std::numeric_limits<std::int64_t>::max());
        prefs.SetFloat("float", 0.1);
        prefs.SetFloat("tiny", std::numeric_limits<double>::denorm_min());
        prefs.Save();
    }
    SqlitePreferences prefs(dir.Path());
    EXPECT_EQ(prefs.GetString("text"), "{\"level\":3}");
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("nul"), withNul);
    EXPECT_EQ(prefs.GetString("unicode"), "Pi\xC3\xB1" "a \xE2\x9C\x93");
    EXPECT_EQ(prefs.GetInt("int"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(prefs.GetInt("big"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(prefs.GetFloat("float"), 0.1);
    EXPECT_EQ(prefs.GetFloat("tiny"), std::numeric_limits<double>::denorm_min());
    // A value of another kind reads as the default, also after a reopen.
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetString("int", "d"), "d");

    RawConnection raw(FileIn(dir));
    EXPECT_EQ(raw.One("SELECT typeof(value) FROM prefs WHERE key = 'text'"), "text");
    EXPECT_EQ(raw.One("SELECT typeof(value) FROM prefs WHERE key = 'int'"), "integer");
    EXPECT_EQ(raw.One("SELECT typeof(value) FROM prefs WHERE key = 'float'"), "real");
}

// A copy holds what was saved (not what waits for the next save), is a whole database another
// connection reads, replaces an older copy, and leaves the store writing on as before.
TEST(SqlitePreferences, ACopyHoldsTheSavedValuesAndTheStoreGoesOn) {
    TempDir dir, copies;
    SqlitePreferences prefs(dir.Path());
    prefs.SetInt("APP_SESSION/NUMBER", 3);
    prefs.SetString("Currencies", "{\"Soft\":541}");
    prefs.Save();
    prefs.SetInt("unsaved", 1);
    const auto copy = copies / "step.preferences.sqlite3";
    test_support::WriteFile(copy, "an older copy, not a database");
    prefs.CopyTo(copy);
    {
        RawConnection raw(copy);
        EXPECT_EQ(raw.Column("SELECT key || '=' || value FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"APP_SESSION/NUMBER=3", "Currencies={\"Soft\":541}"}));
    }
    prefs.Save();
    EXPECT_EQ(RawConnection(FileIn(dir)).One("SELECT value FROM prefs WHERE key = 'unsaved'"), "1");
    EXPECT_THROW(prefs.CopyTo(copies / "no" / "such" / "folder.sqlite3"), StorageError);
}

TEST(SqlitePreferences, ChangesWithoutSaveAreNotOnDisk) {
    TempDir dir;
    {
        SqlitePreferences prefs(dir.Path());
        prefs.SetInt("APP_SESSION/NUMBER", 1);
        prefs.Save();
        prefs.SetInt("APP_SESSION/NUMBER", 2);
        prefs.SetString("Currencies", "{}");
        prefs.DeleteKey("APP_SESSION/NUMBER");
        EXPECT_TRUE(prefs.HasUnsavedChanges());
    }
    SqlitePreferences prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("APP_SESSION/NUMBER"), 1);
    EXPECT_FALSE(prefs.HasKey("Currencies"));
}

TEST(SqlitePreferences, DeletesReachTheDiskOnSave) {
    TempDir dir;
    {
        SqlitePreferences prefs(dir.Path());
        prefs.SetString("a", "1");
        prefs.SetString("b", "2");
        prefs.SetString("c", "3");
        prefs.Save();
        prefs.DeleteKey("a");
        prefs.DeleteKey("b");
        prefs.SetString("b", "again");  // deleted then set before the save: the new value wins
        prefs.DeleteKey("never-there");
        prefs.Save();
    }
    {
        SqlitePreferences prefs(dir.Path());
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetString("b"), "again");
        EXPECT_EQ(prefs.GetString("c"), "3");
        prefs.DeleteAll();
        prefs.SetString("d", "4");  // set after DeleteAll: kept
        prefs.Save();
    }
    SqlitePreferences prefs(dir.Path());
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(prefs.HasKey("c"));
    EXPECT_EQ(prefs.GetString("d"), "4");
}

TEST(SqlitePreferences, SaveWithoutChangesWritesNothing) {
    TempDir dir;
    SqlitePreferences prefs(dir.Path());
    prefs.SetString("Currencies", "{\"soft\":10}");
    prefs.Save();

    // data_version moves whenever another connection commits.
    RawConnection observer(FileIn(dir));
    const std::string before = observer.One("PRAGMA data_version");
    prefs.Save();
    prefs.SetString("Currencies", "{\"soft\":10}");  // the same text again
    prefs.DeleteKey("absent");
    prefs.Save();
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_EQ(observer.One("PRAGMA data_version"), before);

    prefs.SetString("Currencies", "{\"soft\":11}");
    prefs.Save();
    EXPECT_NE(observer.One("PRAGMA data_version"), before);
}

TEST(SqlitePreferences, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "key = ?1",
        "@ORVANE_SDK/PRISM/FC",
        "Gamepaly Progress",
        "",
        std::string(4096, 'k'),
    };
    TempDir dir;
    {
        SqlitePreferences prefs(dir.Path());
        for (const auto& k : keys) prefs.SetString(k, k + "'); DELETE FROM prefs; --");
        prefs.Save();
    }
    SqlitePreferences prefs(dir.Path());
    for (const auto& k : keys) EXPECT_EQ(prefs.GetString(k), k + "'); DELETE FROM prefs; --") << k;
    RawConnection raw(FileIn(dir));
    auto stored = raw.Column("SELECT key FROM prefs");
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), std::set<std::string>(keys.begin(), keys.end()));
}

// Each way a file can be unusable; the store must keep the bytes aside and start empty.
struct BadFile {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

class UnusableFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(UnusableFile, IsMovedAsideUntouchedAndTheGameStartsFresh) {
    TempDir dir;
    const auto file = FileIn(dir);
    GetParam().make(file);
    const bool isFolder = std::filesystem::is_directory(file);
    const std::string original = isFolder ? "" : test_support::ReadFile(file);

    // An earlier casualty with the same time stamp must survive.
    loop::ManualWallClock clock(1'767'225'600'123);
    const auto earlier = dir / "preferences.sqlite3.corrupt-1767225600123";
    test_support::WriteFile(earlier, "earlier casualty");

    log::Capture capture;
    SqlitePreferences prefs(dir.Path(), {.clock = &clock});
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_EQ(prefs.MovedAsidePath(), dir / "preferences.sqlite3.corrupt-1767225600123-1");
    EXPECT_TRUE(capture.Contains(log::Level::Error, "moved it to"));
    EXPECT_EQ(test_support::ReadFile(earlier), "earlier casualty");
    if (isFolder)
        EXPECT_TRUE(std::filesystem::is_directory(prefs.MovedAsidePath()));
    else
        EXPECT_EQ(test_support::ReadFile(prefs.MovedAsidePath()), original);

    prefs.SetString("Currencies", "{}");
    prefs.Save();
    SqlitePreferences reopened(dir.Path());
    EXPECT_EQ(reopened.GetString("Currencies"), "{}");
    EXPECT_TRUE(reopened.MovedAsidePath().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Storage, UnusableFile,
    ::testing::Values(
        BadFile{"NotADatabase",
                [](const std::filesystem::path& f) { test_support::WriteFile(f, std::string(8192, 'x')); }},
        BadFile{"DamagedPages",
                [](const std::filesystem::path& f) {
                    {
                        SqlitePreferences prefs(f.parent_path());
                        for (int i = 0; i < 200; ++i) prefs.SetString("key" + std::to_string(i), std::string(500, 'v'));
                        prefs.Save();
                    }
                    std::string bytes = test_support::ReadFile(f);
                    ASSERT_GT(bytes.size(), 16384u);
                    for (std::size_t i = 4096; i < 12288; ++i) bytes[i] = static_cast<char>(0xA5);
                    test_support::WriteFile(f, bytes);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Trouble around a healthy store, or a file SQLite does not call damaged: the open refuses with a
// StorageError and every file stays exactly as it was, so the next launch finds the player's data.
struct Trouble {
    const char* name;
    void (*make)(const std::filesystem::path& file);  // the store's state before the open
    std::function<int(const std::filesystem::path& dir)> open;  // returns an OpenOutcome
};

class TroubleAroundTheFile : public ::testing::TestWithParam<Trouble> {};

TEST_P(TroubleAroundTheFile, StopsTheOpenAndLeavesEveryFileAsItWas) {
    TempDir dir;
    GetParam().make(FileIn(dir));
    const auto before = Snapshot(dir.Path());
    EXPECT_EQ(GetParam().open(dir.Path()), kRefused);
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

void HealthyStore(const std::filesystem::path& file) {
    SqlitePreferences prefs(file.parent_path());
    for (int i = 0; i < 20; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
    prefs.Save();
}

int OpenInProcess(const std::filesystem::path& dir) { return TryOpen(dir); }

INSTANTIATE_TEST_SUITE_P(
    Storage, TroubleAroundTheFile,
    ::testing::Values(
        Trouble{"FileHandlesExhausted", HealthyStore,
                [](const std::filesystem::path& dir) {
                    return InChild([&] {
                        MeetTheRefusalPathOnce();
                        const rlim_t free = LowestFreeDescriptor();
                        const rlimit limit{free, free};
                        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return 98;
                        return TryOpen(dir);
                    });
                }},
        Trouble{"DiskFull", HealthyStore,
                [](const std::filesystem::path& dir) {
                    return InChild([&] {
                        // No file may grow: the store's own size is the limit, so opening it (which
                        // needs room for the write-ahead log's index) finds the disk full.
                        signal(SIGXFSZ, SIG_IGN);
                        const auto size = static_cast<rlim_t>(std::filesystem::file_size(dir / SqlitePreferences::kFileName));
                        const rlimit limit{size, size};
                        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 98;
                        return TryOpen(dir);
                    });
                }},
        // Another program's table where ours should be: not ours to move.
        Trouble{"ForeignTable",
                [](const std::filesystem::path& f) {
                    {
                        SqlitePreferences prefs(f.parent_path());
                    }
                    RawConnection(f).Exec("DROP TABLE prefs; CREATE TABLE prefs(name, data)");
                },
                OpenInProcess},
        Trouble{"AFolder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }, OpenInProcess}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferences, NoStoreAtAllIsAnError) {
    TempDir dir;
    test_support::WriteFile(dir / "not-a-folder", "file");
    EXPECT_THROW(SqlitePreferences(dir / "not-a-folder"), StorageError);
}

TEST(SqlitePreferences, AFileLockedByAnotherProcessIsNotMovedAside) {
    TempDir dir;
    {
        SqlitePreferences prefs(dir.Path());
        prefs.SetInt("kept", 7);
        prefs.Save();
    }
    {
        RawConnection other(FileIn(dir));
        other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 8;");
        EXPECT_THROW(SqlitePreferences(dir.Path()), StorageError);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.sqlite3.corrupt-0"));
    SqlitePreferences prefs(dir.Path());
    EXPECT_TRUE(prefs.MovedAsidePath().empty());
    EXPECT_EQ(prefs.GetInt("kept"), 7);
}

// Another process holding the write lock for a moment (a backup, a second launch quitting) is
// waited for; one that keeps it fails the save after the time-out, and the changes stay.
TEST(SqlitePreferences, ASaveWaitsOutABriefLockAndGivesUpAfterTheTimeOut) {
    TempDir dir;
    SqlitePreferences prefs(dir.Path());
    prefs.SetInt("kept", 1);
    prefs.Save();

    RawConnection other(FileIn(dir));
    other.Exec("BEGIN IMMEDIATE");
    bool released = false;
    VirtualSleep::Instance().Reset([&](long long sleptUs) {
        if (sleptUs >= 300'000 && !released) {
            other.Exec("ROLLBACK");
            released = true;
        }
    });
    prefs.SetInt("kept", 2);
    EXPECT_NO_THROW(prefs.Save());
    EXPECT_TRUE(released);
    EXPECT_LT(VirtualSleep::Instance().SleptUs(), 1'000'000);
    EXPECT_EQ(RawConnection(FileIn(dir)).One("SELECT value FROM prefs WHERE key = 'kept'"), "2");

    other.Exec("BEGIN IMMEDIATE");
    VirtualSleep::Instance().Reset();
    prefs.SetInt("kept", 3);
    EXPECT_THROW(prefs.Save(), StorageError);
    const long long waited = VirtualSleep::Instance().SleptUs();
    EXPECT_GE(waited, 1'900'000);
    EXPECT_LE(waited, 2'100'000);
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    other.Exec("ROLLBACK");
}

// The index of the key column is damaged where the open-time check does not look: every entry
// points at a row that does not exist. Changing a stored key then finds the file corrupt.
void DamageTheKeyIndex(const std::filesystem::path& file) {
    int pageSize = 0, root = 0;
    {
        RawConnection raw(file);
        pageSize = std::stoi(raw.One("PRAGMA page_size"));
        root = std::stoi(raw.One("SELECT rootpage FROM sqlite_master WHERE type = 'index'"));
    }
    std::string bytes = test_support::ReadFile(file);
    const std::size_t page = static_cast<std::size_t>(root - 1) * static_cast<std::size_t>(pageSize);
    auto u8 = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    auto u16 = [&](std::size_t at) { return static_cast<std::size_t>(u8(at) << 8 | u8(at + 1)); };
    ASSERT_EQ(u8(page), 0x0a) << "expected the index on one leaf page";
    // Each cell: payload size, then the record (header size, the key's and the row id's types,
    // the key's bytes, the row id). All sizes here fit in one byte each. Row id 1 is stored as the
    // type "constant 1" (9), the others as one byte (1); both become row id 0, which no row has.
    for (std::size_t cell = 0; cell < u16(page + 3); ++cell) {
        std::size_t at = page + u16(page + 8 + 2 * cell) + 1;
        const std::size_t header = u8(at), keyType = u8(at + 1), rowIdType = u8(at + 2);
        if (rowIdType == 9) {
            bytes[at + 2] = 8;  // the type "constant 0"
        } else {
            ASSERT_EQ(rowIdType, 1u) << "row ids of one byte";
            bytes[at + header + (keyType - 13) / 2] = 0;
        }
    }
    test_support::WriteFile(file, bytes);
}

TEST(SqlitePreferences, ASaveThatFindsTheFileCorruptKeepsItAsideAndWritesANewOneFromMemory) {
    TempDir dir;
    {
        SqlitePreferences prefs(dir.Path());
        for (int i = 0; i < 40; ++i) prefs.SetString("key" + std::to_string(i), "value" + std::to_string(i));
        prefs.SetInt("count", 7);
        prefs.Save();
    }
    DamageTheKeyIndex(FileIn(dir));
    const std::string damaged = test_support::ReadFile(FileIn(dir));

    loop::ManualWallClock clock(1'767'225'600'500);
    SqlitePreferences prefs(dir.Path(), {.clock = &clock});
    ASSERT_TRUE(prefs.MovedAsidePath().empty()) << "the open-time check was expected to pass";
    prefs.SetString("key3", "changed");
    prefs.DeleteKey("key4");
    log::Capture capture;
    EXPECT_NO_THROW(prefs.Save());
    EXPECT_TRUE(capture.Contains(log::Level::Error, "is damaged"));
    EXPECT_EQ(prefs.MovedAsidePath(), dir / "preferences.sqlite3.corrupt-1767225600500");
    EXPECT_EQ(test_support::ReadFile(prefs.MovedAsidePath()), damaged);

    // The new file holds everything memory held, and saves go on working.
    prefs.SetInt("count", 8);
    prefs.Save();
    SqlitePreferences reopened(dir.Path());
    EXPECT_EQ(RawConnection(FileIn(dir)).One("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(reopened.GetString("key3"), "changed");
    EXPECT_FALSE(reopened.HasKey("key4"));
    EXPECT_EQ(reopened.GetString("key39"), "value39");
    EXPECT_EQ(reopened.GetInt("count"), 8);
}

// Faults a real disk or a second process can cause during a save, made on purpose.
struct SaveFault {
    const char* name;
    const char* sql;  // run on a second connection before the save, kept open during it
    const char* undo;
};

class FailingSave : public ::testing::TestWithParam<SaveFault> {};

TEST_P(FailingSave, ThrowsLeavesTheDiskWholeAndKeepsTheChangesForTheNextTry) {
    TempDir dir;
    SqlitePreferences prefs(dir.Path());
    prefs.SetString("old", "1");
    prefs.SetString("gone", "2");
    prefs.Save();

    for (int i = 0; i < 5; ++i) prefs.SetString("new" + std::to_string(i), "v");
    prefs.SetString("old", "changed");
    prefs.DeleteKey("gone");

    {
        RawConnection other(FileIn(dir));
        other.Exec(GetParam().sql);
        EXPECT_THROW(prefs.Save(), StorageError);
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        EXPECT_EQ(prefs.GetString("old"), "changed");
        other.Exec(GetParam().undo);
    }
    RawConnection disk(FileIn(dir));
    EXPECT_EQ(disk.One("SELECT count(*) FROM prefs"), "2");
    EXPECT_EQ(disk.One("SELECT value FROM prefs WHERE key = 'old'"), "1");

    prefs.Save();
    SqlitePreferences reopened(dir.Path());
    EXPECT_EQ(reopened.GetString("old"), "changed");
    EXPECT_FALSE(reopened.HasKey("gone"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reopened.GetString("new" + std::to_string(i)), "v");
}

INSTANTIATE_TEST_SUITE_P(
    Storage, FailingSave,
    ::testing::Values(
        // Fails half-way: the third new row is refused after two were written in the transaction.
        SaveFault{"MidTransaction",
                  "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN (SELECT count(*) FROM prefs) >= 3 "
                  "BEGIN SELECT RAISE(ABORT, 'disk refused'); END;",
                  "DROP TRIGGER refuse"},
        SaveFault{"LockedByAnotherWriter", "BEGIN IMMEDIATE", "ROLLBACK"}),
    [](const auto& info) { return std::string(info.param.name); });
