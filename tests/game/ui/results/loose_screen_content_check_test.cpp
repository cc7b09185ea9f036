/*
 * Checks CheckLooseScreenContent in two ways: the shipped data must give no problems and load as a
 * config, and small data directories written on the spot must each give the one expected problem,
 * or none. Problems are compared as text that begins with the file and the pointer to the faulty
 * field.
 */
#include "game/ui/results/loose_screen_content_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/document.h"
#include "engine/scene/component_registry.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/button.h"
#include "game/ui/results/loose_screen_config.h"
#include "game/ui/results/loose_screen_hint_view.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> Problems(const std::filesystem::path& root, const engine::scene::ComponentRegistry* components) {
    std::vector<std::string> out;
    for (const auto& p : game::ui::CheckLooseScreenContent(root, components)) out.push_back(p.what());
    return out;
}

TEST(LooseScreenContentCheck, TheShippedHintsAreWholeAndDrawnWithAHintView) {
    // The shipped hint template is checked against this registry, so a component type newly used
    // there has to be registered here too.
    engine::scene::ComponentRegistry components;
    components.Register<engine::ui::RectTransform>("RectTransform");
    components.Register<engine::render::Image>("Image");
    components.Register<engine::render::TextLabel>("Text");
    components.Register<engine::animation::Animator>("Animator");
    components.Register<game::ui::Button>();
    components.Register<game::ui::LooseScreenHintView>();
    EXPECT_EQ(Problems(REELBOUND_DATA_DIR, &components), std::vector<std::string>{});

    const std::string file(game::ui::kLooseScreenConfigFile);
    const std::filesystem::path root(REELBOUND_DATA_DIR);
    const auto config =
        game::ui::LooseScreenConfig::FromRecord(engine::data::Document::Load(root / file, file).Root(), &root);
    // A lower bound, so adding hints to the shipped file does not break the test.
    EXPECT_GE(config.HintVariants().size(), 3u);
}

TEST(LooseScreenContentCheck, NamesTheFileThePointerAndTheProblem) {
    struct Case {
        const char* name;
        const char* hint;  // the one hint, or the whole file when it starts with '!'
        // Compared as the start of the message, so cases ending in a colon fix the place of the
        // problem but not its wording.
        std::string problem;  // empty: fine
    };
    const std::string file(game::ui::kLooseScreenConfigFile);
    const std::string at = file + ": /looseScreenVariants/0/";
    const Case cases[] = {
        {"Fine", R"({"screenType": "TeamTab", "hintBackground": "art/hint.svg", "hintText": "GO"})", ""},
        {"TabAsNumber", R"({"screenType": 9, "hintBackground": "art/hint.svg", "hintText": "GO"})", at + "screenType: "},
        {"UnknownTab", R"({"screenType": "ShopTabs", "hintBackground": "art/hint.svg", "hintText": "GO"})",
         at + "screenType: "},
        {"MissingArt", R"({"screenType": "TeamTab", "hintBackground": "art/none.svg", "hintText": "GO"})",
         at + "hintBackground: no image file art/none.svg"},
        {"ArtOutsideTheData", R"({"screenType": "TeamTab", "hintBackground": "../hint.svg", "hintText": "GO"})",
         at + "hintBackground: "},
        {"NoText", R"({"screenType": "TeamTab", "hintBackground": "art/hint.svg"})", at + "hintText: "},
        {"EmptyText", R"({"screenType": "TeamTab", "hintBackground": "art/hint.svg", "hintText": ""})",
         at + "hintText: a hint needs a text"},
        {"Misspelt", R"({"screenType": "TeamTab", "hintBackground": "art/hint.svg", "hintTxt": "GO"})",
         at + "hintTxt: "},
        {"MissingTemplate", R"(!{"hintViewTemplate": "templates/none.json", "looseScreenVariants": []})",
         file + ": /hintViewTemplate: no template file templates/none.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop, so files from one case cannot affect the next.
        test_support::TempDir dir;
        auto put = [&dir](const std::string& path, std::string_view text) {
            std::filesystem::create_directories((dir / path).parent_path());
            test_support::WriteFile(dir / path, text);
        };
        // Both files exist in each case, so only the part that the case changes can be at fault.
        put("templates/hint.json", R"({"name": "Hint"})");
        put("art/hint.svg", "<svg/>");
        const std::string hint = c.hint;
        // A plain hint is wrapped as the single entry of looseScreenVariants, which is why the
        // expected pointers contain index 0. A text starting with '!' loses that mark and becomes
        // the whole file.
        put(file, hint[0] == '!' ? hint.substr(1)
                                 : R"({"hintViewTemplate": "templates/hint.json", "looseScreenVariants": [)" + hint + "]}");
        const auto problems = Problems(dir.Path(), nullptr);
        if (c.problem.empty()) {
            EXPECT_EQ(problems, std::vector<std::string>{});
            continue;
        }
        // Exactly one problem is expected, even for Misspelt, which has an unknown field and also
        // lacks hintText: just the unknown field is reported.
        ASSERT_EQ(problems.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with the expected text.
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
    }
}

}  // namespace
