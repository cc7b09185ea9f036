#pragma once
#include <string>
#include <string_view>

#include "engine/data/field.h"

namespace game::battle {

inline constexpr std::string_view kBossRageConfigFile = "config/boss_rage_config.json";

// Where the boss rage bar comes from: a template made once under "CanvasRoot" with the battle.
struct BossRageConfig {
    std::string bossRageBarTemplate;

    // bossRageBarTemplate: a template reference, required and not empty.
    static BossRageConfig FromRecord(const engine::data::Field& record);
};

}  // namespace game::battle
