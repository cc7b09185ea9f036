/*
 * Checks CheckEnvironmentContent, which takes a data directory and an optional list of level rows
 * and answers with a list of problem messages, so an empty list means the content passed. The
 * first test runs it over the shipped data and then reads the same configuration itself to hold
 * the areas to a minimum of variety. The second gives it rows that do not resolve, then writes
 * small configurations to a temporary directory to provoke one problem at a time.
 */
#include "game/battle/environment/environment_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/document.h"
#include "game/battle/environment/environment_config.h"

namespace game::battle {
namespace {

// The shipped areas: at least four, both orders, six chunks or more, every template there.
TEST(EnvironmentCheckTest, ShippedContentPasses) {
    const std::filesystem::path data = REELBOUND_DATA_DIR;
    EXPECT_EQ(CheckEnvironmentContent(data, nullptr), std::vector<std::string>{});
    const auto config = EnvironmentConfig::FromRecord(
        engine::data::Document::Load(data / kEnvironmentConfigFile, std::string(kEnvironmentConfigFile)).Root());
    ASSERT_GE(config._areas.size(), 4u);
    bool consistent = false, random = false;
    for (const auto& [id, area] : config._areas) {
        EXPECT_GE(area.Chunks().size(), 6u) << id;
        // Strictly fewer on show than the area has, so at least one chunk is waiting when another
        // leaves.
        EXPECT_LT(static_cast<std::size_t>(area.ActiveChunksCount()), area.Chunks().size()) << id;
        consistent |= area.Type() == EnvironmentAreaType::Consistent;
        random |= area.Type() == EnvironmentAreaType::Random;
    }
    EXPECT_TRUE(consistent && random);
}

TEST(EnvironmentCheckTest, NamesEveryLevelWithoutAKnownAreaAndEveryMissingTemplate) {
    // Row 0 yields nothing; a missing name and an empty one give the same message.
    const std::vector<EnvironmentBiomeRow> rows = {{0, "Meadow"}, {1, std::nullopt}, {2, "Swamp"}, {3, ""}};
    EXPECT_EQ(CheckEnvironmentContent(REELBOUND_DATA_DIR, &rows),
              (std::vector<std::string>{"Difficulty/1/Biom: is empty: every level needs an environment area",
                                        "Difficulty/2/Biom: no environment area 'Swamp' in config/environment_config.json",
                                        "Difficulty/3/Biom: is empty: every level needs an environment area"}));

    const auto dir = std::filesystem::temp_directory_path() / "reelbound_environment_check";
    // A failing ASSERT below returns before the last line, so leftovers of an earlier run are
    // cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "config");
    std::filesystem::create_directories(dir / "templates/environment");
    std::ofstream(dir / "templates/environment/a.json") << "{}";
    // The slash in x/y appears as ~1 in the JSON pointer, and only b lacks a file, hence
    // _chunks/1.
    std::ofstream(dir / "config/environment_config.json")
        << R"({"_areas":{"x/y":{"_type":"Consistent","_activeChunksCount":1,"_chunks":["environment/a","environment/b"]}}})";
    EXPECT_EQ(CheckEnvironmentContent(dir, nullptr),
              (std::vector<std::string>{"config/environment_config.json: /_areas/x~1y/_chunks/1: no template file "
                                        "templates/environment/b.json"}));
    std::ofstream(dir / "config/environment_config.json")
        << R"({"_areas":{"x":{"_type":"Consistent","_activeChunksCount":2,"_chunks":["environment/a"]}}})";
    const auto problems = CheckEnvironmentContent(dir, nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "config/environment_config.json: /_areas/x/_activeChunksCount: shows 2 chunks at once but has only 1");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game::battle
