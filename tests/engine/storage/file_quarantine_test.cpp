/*
 * Checks that a file is moved aside together with its -wal and -shm companions, under a name no
 * earlier file uses, and that a missing file raises an error. Each file gets its own contents
 * first, so one that is lost, swapped or overwritten shows up when read back.
 */
#include "engine/storage/file_quarantine.h"

#include <gtest/gtest.h>

#include "engine/storage/preferences.h"
#include "support/temp_dir.h"

using engine::storage::QuarantineFile;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

TEST(QuarantineFile, MovesTheFileWithItsCompanionsAndNeverTakesAUsedName) {
    TempDir dir;
    const auto file = dir / "preferences.sqlite3";
    WriteFile(file, "main");
    WriteFile(dir / "preferences.sqlite3-wal", "log");
    WriteFile(dir / "preferences.sqlite3-shm", "index");
    // Taken: the plain name, and a companion of the first suffixed one.
    WriteFile(dir / "preferences.sqlite3.corrupt-42", "older");
    WriteFile(dir / "preferences.sqlite3.corrupt-42-1-wal", "older log");

    auto moved = QuarantineFile(file, 42);

    // The name ending in 42 exists, and 42-1 is free itself but its -wal name is taken, so the
    // search goes on to 42-2.
    EXPECT_EQ(moved, dir / "preferences.sqlite3.corrupt-42-2");
    EXPECT_EQ(ReadFile(moved), "main");
    EXPECT_EQ(ReadFile(moved.string() + "-wal"), "log");
    EXPECT_EQ(ReadFile(moved.string() + "-shm"), "index");
    EXPECT_EQ(ReadFile(dir / "preferences.sqlite3.corrupt-42"), "older");
    EXPECT_EQ(ReadFile(dir / "preferences.sqlite3.corrupt-42-1-wal"), "older log");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.sqlite3-wal"));
}

TEST(QuarantineFile, AMissingFileIsAnError) {
    TempDir dir;
    EXPECT_THROW(QuarantineFile(dir / "absent", 1), engine::storage::StorageError);
}
