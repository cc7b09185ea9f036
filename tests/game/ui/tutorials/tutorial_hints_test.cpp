#include "game/ui/tutorials/tutorial_hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tutorial_fixture.h"

namespace {

using game::ui::TutorialType;
using test_tutorials::TutorialWorld;

// The menu's set-up makes every template under the menu; one that holds no hint view is said and
// removed, and the steps on its id show nothing.
TEST(TutorialHints, EveryTemplateIsMadeUnderTheMenuAndABrokenOneIsLeftOut) {
    TutorialWorld w;
    std::vector<std::string> made;
    engine::log::Capture log;
    game::ui::SetUpTutorialHints(*w.manager, w.config, w.menu, [&](const std::string& reference) -> engine::scene::SceneObject& {
        made.push_back(reference);
        auto& object = w.world.CreateObject(reference.substr(reference.rfind('/') + 1), w.menu.Transform());
        object.AddComponent<engine::ui::RectTransform>().layout =
            engine::ui::LayoutRect::Pinned({0.5f, 0.5f}, {300, 80}, {0, 0}, {0.5f, 1});
        if (reference != "templates/ui/side.json") object.AddComponent<game::ui::TutorialView>();
        return object;
    });
    EXPECT_EQ(made, (std::vector<std::string>{"templates/ui/above.json", "templates/ui/side.json", "templates/ui/lost.json"}));
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Tutorial hint template templates/ui/side.json has no TutorialView"));
    EXPECT_TRUE(w.menu.Transform().Find("side.json")->GameObject().IsDestroyQueued());

    // The fixture's own views were forgotten: the new ones answer.
    ASSERT_TRUE(w.manager->TryShowTutorialPart(TutorialType::Spin, 1, w.anchor));
    EXPECT_EQ(w.manager->CurrentHint()->GameObject().Name(), "above.json");
    EXPECT_TRUE(w.manager->TryShowTutorialPart(TutorialType::TierUp, 1, w.anchor));
    w.prefs.SetInt("Update1", 1);
    EXPECT_FALSE(w.manager->TryShowTutorialPart(TutorialType::Update, 2, w.anchor));
}

// A shown hint keeps to its anchor when the anchor moves (a scrolled card), until it is hidden.
TEST(TutorialHints, AShownHintFollowsItsAnchor) {
    TutorialWorld w;
    ASSERT_TRUE(w.manager->TryShowTutorialPart(TutorialType::Spin, 1, w.anchor));
    w.anchor->SetComputed({40, 600, 100, 100}, {40, 600, 100, 100}, {1, 1});
    w.above->LateUpdate(0);
    const auto placed = engine::ui::ComputeRect({0, 848, 540, 112}, w.above->Rect()->layout);
    EXPECT_FLOAT_EQ(placed.Center().x, 90);
    EXPECT_FLOAT_EQ(placed.Bottom(), 576);

    w.manager->HideTutorialPart();
    w.anchor->SetComputed({300, 100, 100, 100}, {300, 100, 100, 100}, {1, 1});
    w.above->LateUpdate(0);
    EXPECT_FLOAT_EQ(engine::ui::ComputeRect({0, 848, 540, 112}, w.above->Rect()->layout).Center().x, 90);
}

}  // namespace
