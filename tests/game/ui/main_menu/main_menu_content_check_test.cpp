/*
 * Runs the main menu's content check over a data root and compares the text of the problems it
 * returns with an expected list. One test gives it the shipped data and wants an empty list; the
 * other builds a small tree in a temporary directory for each case, so one wrong reference can be
 * reported by itself. Both go through Problems().
 */
#include "game/ui/main_menu/main_menu_content_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

std::vector<std::string> Problems(const std::filesystem::path& root) {
    std::vector<std::string> out;
    for (const auto& p : game::ui::CheckMainMenuContent(root, nullptr)) out.push_back(p.what());
    return out;
}

TEST(MainMenuContentCheck, TheShippedTabListIsWhole) {
    EXPECT_EQ(Problems(REELBOUND_DATA_DIR), std::vector<std::string>{});
}

TEST(MainMenuContentCheck, NamesEachMissingFileAtItsField) {
    struct Case {
        const char* name;
        const char* config;  // null: no config file at all
        std::vector<std::string> problems;
    };
    const std::string file = "config/main_menu_tabs_config.json";
    const Case cases[] = {
        {"NoConfig", nullptr, {}},
        {"MissingTemplate",
         R"({"_buttonsSettings": [{"mainMenuButtonTemplate": "templates/none.json", "buttonType": "ShopTab"}]})",
         {file + ": /_buttonsSettings/0/mainMenuButtonTemplate: no template file templates/none.json"}},
        {"MissingIcon",
         R"({"_buttonsSettings": [{"mainMenuButtonTemplate": "templates/tab.json", "buttonType": "ShopTab",
                                   "buttonSprite": "art/none.svg"}]})",
         {file + ": /_buttonsSettings/0/buttonSprite: no image file art/none.svg"}},
        {"Fine",
         R"({"_buttonsSettings": [{"mainMenuButtonTemplate": "templates/tab.json", "buttonType": "ShopTab",
                                   "buttonSprite": "art/tab.svg"}]})",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempDir dir;
        // The parent folder is made before the file, so a nested path such as
        // config/main_menu_tabs_config.json can be written.
        auto put = [&dir](const std::string& path, std::string_view text) {
            std::filesystem::create_directories((dir / path).parent_path());
            test_support::WriteFile(dir / path, text);
        };
        // Both files are there in every case, so a case's only dangling path is the one it names.
        put("templates/tab.json", R"({"name": "Tab"})");
        put("art/tab.svg", "<svg/>");
        if (c.config) put(file, c.config);
        const auto problems = Problems(dir.Path());
        if (!c.config) {
            // An unreadable list is one problem naming the file.
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find("main_menu_tabs_config.json"), std::string::npos) << problems[0];
            // This case's empty list is not its expectation: the exact comparison below would fail
            // against the one problem found.
            continue;
        }
        EXPECT_EQ(problems, c.problems);
    }
}

}  // namespace
