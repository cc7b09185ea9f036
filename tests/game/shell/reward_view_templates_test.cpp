/*
 * Builds the view template configured for each reward kind from the real data directory, gives it
 * the same reward and plays its effect until the waiting task ends. The loop resumes that task
 * while the animator is stepped by hand, so a view passes through building, initialising, starting
 * the effect and finishing it in that order. The item view is built the same way afterwards and
 * checked for its icon.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/data/document.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/window/front_end_components.h"
#include "game/economy/rewards/currency_reward.h"
#include "game/economy/rewards/rewards_config.h"
#include "game/economy/views/item_view.h"
#include "game/economy/views/reward_view.h"
#include "game/shell/scene_installers.h"

namespace {

const std::filesystem::path kData = REELBOUND_DATA_DIR;

// Sets done once the effect has finished, turning the awaited animation into a flag the test can
// poll. Both arguments are references held across the suspension, so they must outlive the task.
engine::tasks::Task<void> Await(game::economy::RewardView& view, bool& done) {
    co_await view.PlayAnimation("Effect");
    done = true;
}

// Every kind's shipped view template builds with the game's components, shows an amount on its
// Text and plays the shipped Effect clip to its ExitAnimation.
TEST(RewardViewTemplates, EachKindsViewBuildsShowsItsAmountAndPlaysItsEffect) {
    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    // The registry is filled before the first template is parsed, since both parsing and
    // instantiating take their component types from it.
    engine::window::RegisterFrontEndComponents(registry);
    game::shell::RegisterShellComponents(registry);
    engine::animation::AnimatorControllerLibrary library(kData);
    engine::di::Container container("Main");
    container.BindInstance(library);
    container.BindInstance(loop);

    const auto config = game::economy::RewardsConfig::LoadFromFile(kData / "config" / "rewards_config.json");
    // One reward of 25 soft currency serves all kinds, so the label check compares the text with
    // what the view itself reports, not with a fixed string.
    game::economy::CurrencyReward coins("c", 0, game::model::CurrencyType::Soft, 25);
    for (const auto kind : game::economy::RewardsConfig::kKindNames) {
        const std::string* file = config.GetRewardView(kind);
        ASSERT_TRUE(file) << kind;
        const auto source = engine::scene::ParseTemplate(engine::data::Document::Load(kData / *file, *file), registry);
        engine::scene::SceneObject& root = engine::scene::Instantiate(world, registry, *source, nullptr, &container);
        auto* view = root.GetComponent<game::economy::RewardView>();
        ASSERT_TRUE(view) << *file;
        view->Initialize(coins);
        // A template without a text label skips this check.
        if (auto* label = root.GetComponentInChildren<engine::render::TextLabel>()) {
            EXPECT_EQ(label->Text(), view->RewardText()) << *file;
        }
        if (auto* bundle = dynamic_cast<game::economy::ComplexRewardView*>(view)) {
            EXPECT_TRUE(bundle->RewardsContainer()) << *file;
        }

        bool done = false;
        loop.Tasks().Run(Await(*view, done));
        loop.Frame(0.1f);
        // A tenth of a second in, the effect must still be running; otherwise a clip that ends at
        // once would pass unnoticed.
        EXPECT_FALSE(done) << *file;
        // The world is not connected to the loop here, so the animator is advanced directly. The
        // two seconds must carry it past the end of the effect, and the next frame lets the
        // waiting task resume.
        root.GetComponent<engine::animation::Animator>()->Step(2.0f);
        loop.Frame(0.1f);
        EXPECT_TRUE(done) << *file;
    }

    const auto itemSource =
        engine::scene::ParseTemplate(engine::data::Document::Load(kData / "templates/item_view.json", "item_view"), registry);
    auto& item = engine::scene::Instantiate(world, registry, *itemSource, nullptr, &container);
    auto* itemView = item.GetComponent<game::economy::ItemView>();
    ASSERT_TRUE(itemView);
    itemView->SetItemInfo("art/icons/hero_elf.svg");
    EXPECT_EQ(item.GetComponentInChildren<engine::render::Image>()->sprite, "art/icons/hero_elf.svg");
}

}  // namespace
