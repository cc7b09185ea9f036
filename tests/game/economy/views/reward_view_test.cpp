#include "game/economy/views/reward_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../rewards/rewards_world.h"
#include "game/economy/views/item_view.h"

namespace {

using game::economy::ComplexRewardView;
using game::economy::ItemRewardView;
using game::economy::PooledView;
using game::economy::RandomRewardView;
using game::economy::RewardView;

struct RecordingAnimator final : game::economy::IRewardAnimator {
    std::vector<std::string> played;
    void Play(std::string_view name) override { played.emplace_back(name); }
};

// Takes every instance back, as the template pool does, and tells it so.
struct ListPool final : game::combat::IMemoryPool {
    std::vector<game::combat::IPoolable*> back;
    void Despawn(game::combat::IPoolable& view) override {
        if (std::find(back.begin(), back.end(), &view) != back.end()) return;
        back.push_back(&view);
        view.OnDespawned();
    }
    void DespawnAll() override {}
    void Clear() override {}
};

// "done", "cancelled" or "waiting" once the flow that awaits the clip has run.
engine::tasks::Task<void> Await(RewardView& view, std::string_view clip, std::string& state) {
    state = "waiting";
    try {
        co_await view.PlayAnimation(clip);
        state = "done";
    } catch (const engine::tasks::OperationCanceledException&) {
        state = "cancelled";
    }
}

TEST(RewardViews, EachKindShowsItsAmountAndItsItemsIcon) {
    test_rewards::RewardsWorld w;
    w.Launch(50);
    auto coins = w.rewards->CreateCurrencyReward("c", 0, game::model::CurrencyType::Soft, 40);
    auto card = w.rewards->CreateItemReward("i", 0, "card_Mage", 3, 3);
    auto pick = w.rewards->CreateRandomReward("r", 0, {card});

    RewardView plain;
    plain.Initialize(*coins);
    EXPECT_EQ(plain.RewardText(), "40");

    ItemRewardView item;
    item.Initialize(*card);
    EXPECT_EQ(item.RewardText(), "x3");
    EXPECT_EQ(item.RewardIcon(), "art/icons/mage.png");
    // Reused for a reward that is no item: nothing of the card is left.
    item.Initialize(*coins);
    EXPECT_EQ(item.RewardText(), "x40");
    EXPECT_EQ(item.RewardIcon(), "");

    RandomRewardView random;
    random.Initialize(*pick);
    EXPECT_EQ(random.RewardText(), "x3");
    EXPECT_EQ(random.RewardIcon(), "art/icons/mage.png");

}

TEST(RewardViews, AClipIsAwaitedUntilItCallsExitAnimation) {
    engine::loop::MainLoop loop;
    RecordingAnimator animator;
    RewardView view;
    view.SetAnimator(&animator);
    std::string state;
    loop.Tasks().Run(Await(view, "Effect", state));
    loop.Frame(0.25f);
    EXPECT_EQ(animator.played, std::vector<std::string>{"Effect"});
    EXPECT_EQ(state, "waiting");
    view.ExitAnimation();
    loop.Frame(0.25f);
    EXPECT_EQ(state, "done");
    view.ExitAnimation();  // a second exit event changes nothing

    RewardView silent;  // no animator: nothing to wait for
    std::string quick;
    loop.Tasks().Run(Await(silent, "Effect", quick));
    loop.Frame(0.25f);
    EXPECT_EQ(quick, "done");
}

TEST(RewardViews, DespawningEndsTheAwaitedClipAndTheReusedViewStartsClean) {
    engine::loop::MainLoop loop;
    RecordingAnimator animator;
    ListPool pool;
    RewardView view;
    view.SetAnimator(&animator);
    view.OnSpawned(pool);
    std::string first;
    loop.Tasks().Run(Await(view, "Effect", first));
    loop.Frame(0.25f);
    view.Despawn();
    loop.Frame(0.25f);
    EXPECT_EQ(first, "cancelled");
    EXPECT_EQ(pool.back, std::vector<game::combat::IPoolable*>{&view});
    EXPECT_FALSE(view.IsSpawned());
    view.Despawn();  // twice: still once in the pool
    EXPECT_EQ(pool.back.size(), 1u);

    pool.back.clear();
    view.OnSpawned(pool);
    std::string second;
    loop.Tasks().Run(Await(view, "Effect", second));
    loop.Frame(0.25f);
    view.ExitAnimation();
    loop.Frame(0.25f);
    EXPECT_EQ(second, "done");
    EXPECT_EQ(first, "cancelled");
}

TEST(ItemViews, ShowTheIconUntilDespawned) {
    ListPool pool;
    game::economy::ItemView view;
    view.OnSpawned(pool);
    view.SetItemInfo("art/icons/currency_soft.svg");
    EXPECT_EQ(view.ItemIcon(), "art/icons/currency_soft.svg");
    view.Despawn();
    EXPECT_EQ(view.ItemIcon(), "");
    EXPECT_EQ(pool.back.size(), 1u);
}

}  // namespace

#include "engine/animation/animator_controller_library.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/economy/views/animator_reward_animator.h"

namespace {

// The shipped "Effect" clip on a real animator ends the wait once, at its end.
TEST(RewardViews, TheShippedEffectClipEndsTheWaitThroughExitAnimation) {
    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::animation::AnimatorControllerLibrary library(REELBOUND_DATA_DIR);
    engine::scene::SceneObject& object = world.CreateObject("RewardView");
    auto& animator = object.AddComponent<engine::animation::Animator>();
    animator.SetController(library.Controller("animations/effect.json"));
    animator.Step(0.1f);

    RewardView view;
    game::economy::AnimatorRewardAnimator clips(animator, view);
    std::string state;
    loop.Tasks().Run(Await(view, "Effect", state));
    loop.Frame(0.25f);
    EXPECT_EQ(state, "waiting");
    animator.Step(0.5f);
    loop.Frame(0.25f);
    EXPECT_EQ(state, "waiting");
    animator.Step(1.0f);
    loop.Frame(0.25f);
    EXPECT_EQ(state, "done");
}

}  // namespace
