/*
 * Checks how a parameter edits and queries its ordered tag list, and what a default-built one
 * holds.
 */
#include "game/balance/data_parameter.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using game::balance::DataParameter;

TEST(DataParameter, TagOperationsKeepOrderAndRefuseDuplicates) {
    DataParameter<std::string> p("10", {"Knight", "Dmg_Base", "Knight"});
    EXPECT_EQ(p.Tags().size(), 3u);  // duplicates given to the constructor stay

    p.AddTag("Characters");
    p.AddTag("Knight");
    EXPECT_EQ(p.Tags(), (std::vector<std::string>{"Knight", "Dmg_Base", "Knight", "Characters"}));

    p.RemoveTag("Knight");  // the first occurrence only
    EXPECT_EQ(p.Tags(), (std::vector<std::string>{"Dmg_Base", "Knight", "Characters"}));

    const std::vector<std::string> list{"Dmg_Base", "Characters"};
    const std::array<std::string, 2> array{"Knight", "Missing"};
    // Each listed tag has to be present, so "Missing" alone makes the array query false, while an
    // empty span asks for nothing and is true.
    EXPECT_TRUE(p.ContainTags(list));
    EXPECT_FALSE(p.ContainTags(array));
    EXPECT_TRUE(p.ContainTags(std::span<const std::string>{}));

    p.RemoveTags(list);
    // The second "A" is refused because the same call has already added the first.
    p.AddTags({"A", "B", "A"});
    EXPECT_EQ(p.Tags(), (std::vector<std::string>{"Knight", "A", "B"}));
}

TEST(DataParameter, DefaultsAreTheTypesDefaultWithoutTags) {
    DataParameter<int> p;
    EXPECT_EQ(p.GetValue(), 0);
    EXPECT_TRUE(p.Tags().empty());
    EXPECT_FALSE(p.ContainTag(""));
}

}  // namespace
