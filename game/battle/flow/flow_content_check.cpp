/*
 * Gathers the problems of the battle flow's content into one list instead of stopping at the
 * first. Each part is read inside Collect, which turns an exception into a line of text, so the
 * parts that follow are still examined. The table rows come last and need no file.
 */
#include "game/battle/flow/flow_content_check.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/data/document.h"
#include "game/battle/flow/battle_config.h"
#include "game/battle/flow/boss_rage_config.h"

namespace game::battle {

namespace {

// Runs one reading step and keeps the message if it throws. Only std::exception and its
// descendants are caught; the step's result is thrown away, as only its failure matters.
template <class Read>
void Collect(std::vector<std::string>& problems, Read read) {
    try {
        read();
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
    }
}

}  // namespace

std::vector<std::string> CheckBattleFlowContent(const std::filesystem::path& dataRoot,
                                                const std::vector<BossRageRow>* rows) {
    std::vector<std::string> problems;
    const std::string gameConfig = "config/game_config.json";
    // The outer Collect catches a document that does not load, in which case neither section is
    // tried.
    Collect(problems, [&] {
        const auto document = engine::data::Document::Load(dataRoot / gameConfig, gameConfig);
        // Each section on its own, so a bad pause does not hide a bad distance.
        Collect(problems, [&] { BattleConfig::FromRecord(document.Root()["battleConfig"]); });
        Collect(problems, [&] { BattleMovementConfig::FromRecord(document.Root()["battleMovementConfig"]); });
    });
    const std::string rageConfig(kBossRageConfigFile);
    Collect(problems, [&] {
        const auto config =
            BossRageConfig::FromRecord(engine::data::Document::Load(dataRoot / rageConfig, rageConfig).Root());
        // With an error code the file test does not throw: a path that cannot be examined is
        // reported as having no template file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(dataRoot / config.bossRageBarTemplate, ec))
            problems.push_back(fmt::format("{}: /bossRageBarTemplate: no template file {}", rageConfig,
                                           config.bossRageBarTemplate));
    });
    if (rows != nullptr) {
        for (const auto& row : *rows) {
            // Both tests are needed: NaN fails the first, while infinity passes it and is stopped
            // by the second. A row with 0 is reported, one with 0.5 is accepted.
            if (row.bossRage > 0 && std::isfinite(row.bossRage)) continue;
            problems.push_back(fmt::format("Difficulty/{}/Boss_Rage: must be above 0, found {}", row.level,
                                           row.bossRage));
        }
    }
    return problems;
}

}  // namespace game::battle
