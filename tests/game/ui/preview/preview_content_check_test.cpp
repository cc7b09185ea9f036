/*
 * Runs CheckPreviewContent over the shipped data and over a small directory with three faults, and
 * compares the problems it reports as text. PreviewFixture supplies the component registry, so the
 * component names known to the check are the ones that fixture registers.
 */
#include "game/ui/preview/preview_content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "preview_fixture.h"
#include "support/temp_dir.h"

namespace game::ui {
namespace {

std::vector<std::string> Problems(const std::filesystem::path& root, const engine::scene::ComponentRegistry* components) {
    std::vector<std::string> out;
    for (const auto& p : CheckPreviewContent(root, components)) out.push_back(p.what());
    return out;
}

TEST(PreviewContentCheck, TheShippedPicturesAndSlotAreWhole) {
    testing::PreviewFixture fixture;
    // Both with a registry and without one the result must be empty.
    EXPECT_EQ(Problems(REELBOUND_DATA_DIR, &fixture.registry), std::vector<std::string>{});
    EXPECT_EQ(Problems(REELBOUND_DATA_DIR, nullptr), std::vector<std::string>{});
}

TEST(PreviewContentCheck, NamesAMissingPictureAMissingComponentAndAMissingFile) {
    testing::PreviewFixture fixture;
    test_support::TempDir dir;
    const auto root = dir.Path();
    // The team picture is copied in and the character picture left out, so exactly one picture is
    // missing.
    std::filesystem::create_directories(root / "templates/preview");
    std::filesystem::copy_file(std::filesystem::path(REELBOUND_DATA_DIR) / kTeamPreviewImageTemplate,
                               root / kTeamPreviewImageTemplate);
    // The stream is a temporary, destroyed at the end of this statement, so the slot file is
    // flushed and closed before the check opens it.
    std::ofstream(root / kPreviewSlotTemplate) << R"({"name": "Slot", "components": [
        {"type": "CharacterPreviewContainer"},
        {"type": "SpriteRenderer", "fields": {"sprite": "art/ui/none.svg"}}]})";

    const auto problems = Problems(root, &fixture.registry);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("character_preview_image.json"), std::string::npos) << problems[0];
    EXPECT_EQ(problems[1], "templates/preview/preview_slot.json: /components/1/fields/sprite: no image file art/ui/none.svg");
    EXPECT_EQ(problems[2], "templates/preview/preview_slot.json: /components: no Collider2D component");
}

}  // namespace
}  // namespace game::ui
