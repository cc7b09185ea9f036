/*
 * Checks how boss rage is kept and shown. BossRage adds to the value saved in the progress and
 * compares it with the maximum the balance gives for the current level, passing both to a bar if
 * there is one. The bar is also tested alone, since its fill follows the value over several
 * frames.
 */
#include "game/battle/flow/boss_rage.h"

#include <gtest/gtest.h>

#include "game/balance/characters_config.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/enemies_config.h"
#include "game/balance/progress_config.h"
#include "game/persistence/data_containers_event.h"
#include "engine/random/random.h"

namespace {

struct UnpersistedEvents : game::persistence::DataContainersEvent {
    UnpersistedEvents() {
        OnRegister().Add([](const std::string&, game::persistence::IDataContainer&) {});
        OnSave().Add([](const std::string&) {});
        OnUnregister().Add([](const std::string&) {});
    }
};

game::balance::DifficultyConfig::DifficultyParameters Rage(std::int32_t level, float bossRage) {
    game::balance::DifficultyConfig::DifficultyParameters d;
    d.Level = level;
    d.BossRageAmount = bossRage;
    return d;
}

// The progress and the balance are real, with a maximum of 100 at level 0 and 250 at level 1. The
// order of the members matters, as the services hold on to those above them.
struct RageWorld {
    UnpersistedEvents events;
    game::economy::GameProgressService progress{events};
    game::balance::CharactersConfig characters;
    game::balance::EnemiesConfig enemies;
    game::balance::DifficultyConfig difficulty{{Rage(0, 100), Rage(1, 250)}};
    game::balance::ProgressConfig progressConfig;
    engine::random::SeededRandom random{1};
    game::balance::GameBalanceService balance{characters, enemies, difficulty, progressConfig, random};
};

TEST(BossRage, TheBarShowsTheSavedRageAgainstTheLevelsMaximum) {
    RageWorld w;
    w.progress.SetRage(40);
    game::battle::BossRageBar bar;
    game::battle::BossRage rage;
    rage.Contract(w.progress, w.balance, &bar);
    // The bar shows the 40 saved earlier, so the rage of a previous session appears before any new
    // hit.
    rage.Initialize();
    EXPECT_EQ(rage.MaxRageValue(), 100);
    EXPECT_EQ(bar.MaxValue(), 100);
    EXPECT_EQ(bar.CurrentValue(), 40);
    EXPECT_FLOAT_EQ(bar.Percent(), 0.4f);
    EXPECT_FALSE(rage.IsBossRageFull());

    // 40 + 60 lands exactly on 100, which already counts as full.
    rage.Add(60);
    EXPECT_EQ(w.progress.Rage(), 100);
    EXPECT_EQ(bar.CurrentValue(), 100);
    EXPECT_TRUE(rage.IsBossRageFull());
    rage.Add(30);
    EXPECT_FLOAT_EQ(bar.Percent(), 1) << "clamped, though the saved rage goes past it";

    // The next level's maximum, with the rage cleared by the beaten boss.
    w.progress.SetRage(0);
    w.progress.IncreaseLevel(1);
    // The level has to be raised first, because this call takes the maximum of the level the
    // progress is at.
    rage.UpdateMaxRageValue();
    EXPECT_EQ(rage.MaxRageValue(), 250);
    EXPECT_EQ(bar.MaxValue(), 250);
    EXPECT_EQ(bar.Percent(), 0);
}

TEST(BossRage, WithoutABarTheRageIsStillKept) {
    RageWorld w;
    game::battle::BossRage rage;
    rage.Contract(w.progress, w.balance, nullptr);
    rage.Initialize();
    rage.Add(99.5f);
    // With no bar to refresh, both updates must pass quietly and leave the rage as it is.
    rage.UpdateValue();
    rage.UpdateMaxValue();
    EXPECT_FLOAT_EQ(w.progress.Rage(), 99.5f);
    EXPECT_FALSE(rage.IsBossRageFull());
    // 99.5 + 0.5 reaches 100, so fullness depends on the saved value and not on a bar.
    rage.Add(0.5f);
    EXPECT_TRUE(rage.IsBossRageFull());
}

TEST(BossRageBar, TheFillAndTheLightEaseTowardsTheValueAtDumpingPerSecond) {
    game::battle::BossRageBar bar;
    bar.SetMaxValue(200);
    bar.SetValue(100);
    EXPECT_FLOAT_EQ(bar.Percent(), 0.5f);
    EXPECT_EQ(bar.FillAmount(), 0) << "nothing moves before a frame";
    bar.Update(0.1f);  // 5 x 0.1: half the way
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(bar.LightAnchor(), 0.25f);
    bar.Update(0.1f);
    // Each frame covers half of what is left: 0.25 + (0.5 - 0.25) / 2 = 0.375.
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.375f);
    // A long frame lands on the value instead of overshooting it.
    bar.Update(1.0f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(bar.LightAnchor(), 0.5f);

    bar.dumping = 0;
    // The target is now 200 of 200, so a fill still at 0.5 shows that the zero speed holds it
    // back.
    bar.SetValue(200);
    bar.Update(1.0f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f) << "no damping, no movement";

    struct Case {
        float max, value, percent;
    };
    // The share stays between 0 and 1. A maximum of zero needs its own answer, as 0 / 0 would be
    // NaN: nothing of zero reads empty, and 3 of zero reads full.
    for (const Case c : {Case{100, -5, 0}, Case{100, 150, 1}, Case{0, 0, 0}, Case{0, 3, 1}}) {
        bar.SetMaxValue(c.max);
        bar.SetValue(c.value);
        EXPECT_FLOAT_EQ(bar.Percent(), c.percent) << c.value << " of " << c.max;
    }
}

}  // namespace
