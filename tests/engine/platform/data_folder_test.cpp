#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace fs = std::filesystem;
using engine::platform::DataFolderLayout;
using engine::platform::FindDataFolder;

namespace {

// A machine with the build tree at build/debug (the sources' data at src/data) and a prefix
// at opt/ that holds an installed copy of the data.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "src/data");
        fs::create_directories(root / "build/debug");
        fs::create_directories(root / "opt/share/game/data");
        fs::create_directories(root / "build/debug/stage/share/game/data");
    }
    DataFolderLayout Layout() const { return {"../share/game/data", root / "build/debug", root / "src/data"}; }

    test_support::TempDir root;
};

TEST_F(DataFolderTest, InstalledDataWinsAndTheSourcesServeOnlyTheBuildTree) {
    struct Case {
        const char* executable;  // under the temporary root
        const char* expected;    // under the temporary root
    };
    const Case cases[] = {
        {"opt/bin/game", "opt/share/game/data"},
        // Installed into a folder of the build tree: still the installed copy.
        {"build/debug/stage/bin/game", "build/debug/stage/share/game/data"},
        {"build/debug/game", "src/data"},
        {"build/debug/tests/engine/test_engine", "src/data"},
        // Outside the build tree and not installed: never the sources, and the error names the
        // installed place.
        {"usr/bin/game", "usr/share/game/data"},
        {"build/debug2/game", "build/share/game/data"},
        {"build/game", "share/game/data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindDataFolder(root / c.executable, Layout()), root / c.expected) << c.executable;
}

TEST_F(DataFolderTest, AnUnknownExecutableFallsBackToTheBuildsOwnData) {
    EXPECT_EQ(FindDataFolder({}, Layout()), root / "src/data");
}

TEST(ShippedDataFolder, ATestProgramInTheBuildTreeReadsTheSources) {
    EXPECT_EQ(engine::platform::ShippedDataFolder(), fs::path(REELBOUND_DATA_DIR));
    EXPECT_EQ(engine::platform::RunningExecutable().filename(), "test_engine_platform");
}

}  // namespace
