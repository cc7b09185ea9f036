#include "game/economy/views/reward_view.h"

#include "engine/scene/field_reader.h"
#include "game/economy/items/item.h"
#include "game/economy/rewards/item_reward.h"
#include "game/economy/rewards/random_reward.h"
#include "game/economy/views/animator_reward_animator.h"

namespace game::economy {

namespace {

// The icon of an item reward's item; empty for any other kind or an unknown item.
std::string IconOf(const model::Reward* reward) {
    auto* item = dynamic_cast<const ItemReward*>(reward);
    if (!item) return {};
    Item* resolved = item->GetItem();
    return resolved ? resolved->Icon() : std::string();
}

}  // namespace

RewardView::RewardView() = default;
RewardView::~RewardView() = default;

void RewardView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("_rewardText", _rewardText);
    fields.ReadRef("_animator", _animator);
}

void RewardView::Awake() {
    if (_animator && !_clips) _animatorClips = std::make_unique<AnimatorRewardAnimator>(*_animator, *this);
}

void RewardView::SetRewardText(std::string text) {
    if (_rewardText) _rewardText->SetText(text);
    _rewardTextValue = std::move(text);
}

void RewardView::Initialize(const model::Reward& reward) { SetRewardText(std::to_string(reward.AwardAmount())); }

engine::tasks::Task<void> RewardView::PlayAnimation(std::string_view name) {
    if (_exit) _exit->TrySetResult();
    if (!_clips) co_return;
    _exit.emplace();
    const engine::tasks::CompletionSource<> exit = *_exit;
    _clips->Play(name);
    co_await exit;
}

void RewardView::ExitAnimation() {
    if (_exit) _exit->TrySetResult();
}

void RewardView::OnDespawned() {
    if (_exit) {
        auto exit = *_exit;
        _exit.reset();
        exit.TrySetCanceled();
    }
    PooledView::OnDespawned();
}

void ItemRewardView::FromJson(engine::scene::FieldReader& fields) {
    RewardView::FromJson(fields);
    fields.ReadRef("_rewardIcon", _rewardIcon);
}

void ItemRewardView::SetRewardIcon(std::string icon) {
    if (_rewardIcon) _rewardIcon->sprite = icon;
    _rewardIconValue = std::move(icon);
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

void ComplexRewardView::FromJson(engine::scene::FieldReader& fields) {
    RewardView::FromJson(fields);
    fields.ReadTransform("_rewardsContainer", _rewardsContainer);
}

}  // namespace game::economy
