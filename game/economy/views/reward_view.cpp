/*
 * Fills reward views with text and icons, and lets a screen await a clip. PlayAnimation starts the
 * clip and waits on a completion source that ExitAnimation completes.
 */
#include "game/economy/views/reward_view.h"

#include "game/economy/items/item.h"
#include "game/economy/rewards/item_reward.h"
#include "game/economy/rewards/random_reward.h"

namespace game::economy {

namespace {

// The icon of an item reward's item; empty for any other kind or an unknown item.
std::string IconOf(const model::Reward* reward) {
    // A null reward also ends up here as a failed cast and gives no icon.
    auto* item = dynamic_cast<const ItemReward*>(reward);
    if (!item) return {};
    Item* resolved = item->GetItem();
    return resolved ? resolved->Icon() : std::string();
}

}  // namespace

void RewardView::Initialize(const model::Reward& reward) { _rewardText = std::to_string(reward.AwardAmount()); }

engine::tasks::Task<void> RewardView::PlayAnimation(std::string_view name) {
    // Releases whoever awaits the previous clip before its source is replaced.
    if (_exit) _exit->TrySetResult();
    if (!_animator) co_return;
    _exit.emplace();
    // Awaits a local copy, since the member may be replaced or reset meanwhile. The source exists
    // before Play, so a clip that ends at once still finds it.
    const engine::tasks::CompletionSource<> exit = *_exit;
    _animator->Play(name);
    co_await exit;
}

void RewardView::ExitAnimation() {
    if (_exit) _exit->TrySetResult();
}

void RewardView::OnDespawned() {
    if (_exit) {
        // The member is cleared before cancelling, so code resumed by the cancellation finds no
        // pending clip.
        auto exit = *_exit;
        _exit.reset();
        exit.TrySetCanceled();
    }
    PooledView::OnDespawned();
}

void ItemRewardView::Initialize(const model::Reward& reward) {
    SetRewardText("x" + std::to_string(reward.AwardAmount()));
    SetRewardIcon(IconOf(&reward));
}

void RandomRewardView::Initialize(const model::Reward& reward) {
    SetRewardText("x" + std::to_string(reward.AwardAmount()));
    auto* random = dynamic_cast<const RandomReward*>(&reward);
    SetRewardIcon(IconOf(random ? random->SelectedReward().get() : nullptr));
}

}  // namespace game::economy
