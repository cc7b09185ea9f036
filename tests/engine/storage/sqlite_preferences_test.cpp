#include "engine/storage/sqlite_preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
                }},
        BadFile{"ForeignTable",
                [](const std::filesystem::path& f) {
                    {
                        SqlitePreferences prefs(f.parent_path());
                    }
                    RawConnection(f).Exec("DROP TABLE prefs; CREATE TABLE prefs(name, data)");
                }},
        BadFile{"AFolder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }}),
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
