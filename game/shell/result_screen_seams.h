/*
 * Two thin adapters that let the result screens work through small UI interfaces while the game's
 * own services do the work. One loads a template and spawns a reward view from the battle pool,
 * the other forwards a rewarded ad request. Both hold plain references, so the pool, the reader
 * and the ads service must outlive them.
 */
#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "engine/scene/template_reader.h"
#include "game/battle/template_pool.h"
#include "game/services/i_ads_service.h"
#include "game/ui/results/i_reward_view_pool.h"
#include "game/ui/results/i_rewarded_ads.h"
#include "game/ui/results/log_texts.h"

namespace game::shell {

// The victory screen's reward views, from the game's shared template pool.
class TemplatePoolRewardViews final : public ui::IRewardViewPool {
public:
    TemplatePoolRewardViews(battle::TemplatePool& pool, engine::scene::TemplateReader& templates)
        : _pool(pool), _templates(templates) {}

    economy::RewardView* Spawn(std::string_view templateReference, engine::scene::Transform* parent) override {
        // Covers the load and the spawn alike: a failure in either is logged with its template
        // reference and becomes a null view, which the caller must expect.
        try {
            return _pool.Spawn<economy::RewardView>(_templates.Load(std::string(templateReference)), parent);
        } catch (const std::exception& e) {
            engine::log::Error(ui::results::log_texts::kRewardViewUnreadable, templateReference, e.what());
            return nullptr;
        }
    }

private:
    battle::TemplatePool& _pool;
    engine::scene::TemplateReader& _templates;
};

// The low-energy screen's rewarded ad is the bound ads service's.
class AdsServiceRewardedAds final : public ui::IRewardedAds {
public:
    explicit AdsServiceRewardedAds(services::IAdsService& ads) : _ads(ads) {}
    engine::tasks::Task<bool> TryShowRewarded() override { return _ads.TryShowRewarded(); }

private:
    services::IAdsService& _ads;
};

}  // namespace game::shell
