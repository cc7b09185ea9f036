/*
 * Checks what reward and item views show and how a clip played on a view is awaited. The doubles
 * record the clips started and the views returned to the pool, while a small coroutine turns the
 * outcome of the wait into a word the test can compare. A test starts that coroutine on a main
 * loop, steps frames, ends the clip with ExitAnimation() or Despawn(), and steps again before it
 * reads the outcome.
 */
#include "game/economy/views/reward_view.h"

#include <gtest/gtest.h>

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

// Records names and reports no end of a clip, so a wait lasts until the test itself ends it.
struct RecordingAnimator final : game::economy::IRewardAnimator {
    std::vector<std::string> played;
    // The name is copied into a string, because a string_view does not keep its text alive.
    void Play(std::string_view name) override { played.emplace_back(name); }
};

// Holds plain pointers and owns nothing. A view returned twice would be listed twice, which is
// what the size checks look for.
struct ListPool final : game::economy::IViewPool {
    std::vector<PooledView*> back;
    void Despawn(PooledView& view) override { back.push_back(&view); }
};

// "done", "cancelled" or "waiting" once the flow that awaits the clip has run.
engine::tasks::Task<void> Await(RewardView& view, std::string_view clip, std::string& state) {
    // The coroutine keeps references to the view and the state, so both must outlive the task.
    // Exceptions other than a cancellation are not caught here.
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
    // The card is the only candidate, so the random pick has one possible outcome and its text and
    // icon can be compared exactly.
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

    ComplexRewardView bundle;
    // Only the address matters: the view has to hand back the same pointer, so a plain int can
    // stand in as the container.
    int container = 0;
    bundle.SetRewardsContainer(&container);
    EXPECT_EQ(bundle.RewardsContainer(), &container);
}

TEST(RewardViews, AClipIsAwaitedUntilItCallsExitAnimation) {
    engine::loop::MainLoop loop;
    RecordingAnimator animator;
    RewardView view;
    view.SetAnimator(&animator);
    std::string state;
    // The clip has started but nothing has ended it, so the state must still be "waiting" after a
    // whole frame.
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
    // Despawning while the clip is awaited must end the wait with a cancellation; otherwise the
    // flow would hang on a view that is back in the pool.
    view.Despawn();
    loop.Frame(0.25f);
    EXPECT_EQ(first, "cancelled");
    EXPECT_EQ(pool.back, std::vector<PooledView*>{&view});
    EXPECT_FALSE(view.IsSpawned());
    view.Despawn();  // twice: still once in the pool
    EXPECT_EQ(pool.back.size(), 1u);

    // The same view is used again. The earlier cancellation must not reach the new wait, and the
    // new clip's end must not change the first result.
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
