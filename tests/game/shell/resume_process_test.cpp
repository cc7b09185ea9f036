// Quitting in the middle of a wave and launching again: the battle resumes where it stood, the
// same level against the same enemy team with the health both sides had left, while the wave
// shown starts again at 1.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/scene_manager.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/sqlite_preferences.h"
#include "game/battle/team/enemy_team_entry.h"
#include "game/battle/team/player_team_entry.h"
#include "game/battle/team/unit_team.h"
#include "game/economy/game_progress_service.h"
#include "game/shell/game_app.h"
#include "game/shell/signals/game_signals.h"
#include "headless_options.h"
#include "support/loopback_sockets.h"
#include "support/temp_dir.h"

namespace game::shell {
namespace {

using test_options::Headless;

// A store without this key yields "{}", so the result is an empty object and the value() lookups
// below fall back to their defaults instead of failing to parse.
nlohmann::json SavedProgress(const std::filesystem::path& saves) {
    const engine::storage::SqlitePreferences save(saves);
    return nlohmann::json::parse(save.GetString("Gamepaly Progress", "{}"));
}

// A missing member gives an empty list, which the assertions on the first run then report as no
// hurt unit.
std::vector<float> Fractions(const nlohmann::json& progress, const char* member) {
    return progress.value(member, nlohmann::json::array()).get<std::vector<float>>();
}

// The health each side fields once its team stands on the field, as fractions of the maximum.
class FieldWatch final : public IGameDriver {
public:
    // The scene manager is resolved when the start signal fires, so AfterFrame does nothing before
    // that. The handler keeps a reference to the project container, and Detach drops the
    // connection.
    void Attach(engine::di::Container& project, engine::loop::MainLoop&) override {
        _start = project.Resolve<engine::signals::SignalBus>().Connect<::Signals::GameStartSignal>(
            [this, &project] { _scenes = &project.Resolve<engine::scene::SceneManager>(); });
    }
    // Polls after each frame and keeps the first non-empty reading of a side, so damage dealt
    // later cannot alter it. The team id is re-read along with the enemy list until that list
    // fills. No exit code is ever returned here; the run relies on the input script to quit.
    std::optional<int> AfterFrame() override {
        engine::di::Container* battle = _scenes ? _scenes->ContainerOf("Battle") : nullptr;
        if (!battle) return std::nullopt;
        if (player.empty()) player = Health(battle->Resolve<battle::PlayerTeamEntry>().CurrentUnitTeam());
        if (enemy.empty()) {
            enemy = Health(battle->Resolve<battle::EnemyTeamEntry>().CurrentUnitTeam());
            enemyTeamId = battle->Resolve<economy::GameProgressService>().LastEnemyTeamId();
        }
        return std::nullopt;
    }
    void Detach() override { _start.Reset(); }

    std::vector<float> player, enemy;
    std::string enemyTeamId;

private:
    // A null team gives an empty list, which AfterFrame takes as not fielded yet and tries again.
    // A unit with 30 of 120 points gives 0.25, and one whose maximum is 0 gives 0 rather than a
    // division by zero.
    static std::vector<float> Health(const battle::UnitTeam* team) {
        std::vector<float> health;
        if (!team) return health;
        for (battle::UnitView* unit : team->Units()) {
            const float max = unit->Stats().GetStatMaxPoints(combat::StatType::Health);
            health.push_back(max > 0 ? unit->Stats().GetStatPoints(combat::StatType::Health) / max : 0.0f);
        }
        return health;
    }

    engine::scene::SceneManager* _scenes = nullptr;
    engine::signals::Connection _start;
};

// Pairs units with saved values by index. Saved values are clamped to 0..1, and a unit beyond the
// end of the saved list is expected at full health: with {0.4} saved and two units fielded, the
// expected values are 0.4 and 1.0.
void ExpectFractions(const std::vector<float>& fielded, const std::vector<float>& saved, const char* side) {
    SCOPED_TRACE(side);
    ASSERT_FALSE(fielded.empty());
    for (std::size_t i = 0; i < fielded.size(); ++i)
        EXPECT_NEAR(fielded[i], i < saved.size() ? std::clamp(saved[i], 0.0f, 1.0f) : 1.0f, 1e-3f) << "unit " << i;
}

// Three runs share one save directory: the first leaves a wave midway, the second only starts and
// quits, the third looks at the field. The order matters, because each run resumes from what the
// one before it left.
TEST(Resume, AWaveLeftMidwayComesBackWithItsTeamAndTheHealthLeftOnBothSides) {
    test_support::TempDir saves, files;
    // Auto-play into the fourth wave of level 1 and quit regularly while both sides are hurt.
    test_support::WriteFile(files / "quit.jsonl", "{\"at_ms\":54300,\"quit\":true}\n");
    GameOptions first = Headless(saves.Path());
    first.autoPlay = true;
    first.inputScript = files / "quit.jsonl";
    {
        // The inner block destroys the app before the save is read below.
        std::ostringstream out, err;
        GameApp app(first, out, err);
        ASSERT_EQ(app.Run(), kExitOk) << err.str();
    }
    const nlohmann::json left = SavedProgress(saves.Path());
    const std::string teamId = left.value("LastEnemyTeamId", "");
    const std::vector<float> enemyLeft = Fractions(left, "EnemyUnitsHealthPointsModifiers");
    const std::vector<float> playerLeft = Fractions(left, "PlayerUnitsHealthPointsModifiers");
    ASSERT_FALSE(teamId.empty()) << left.dump();
    // These checks guard the setup: without a wounded enemy still alive, full health after the
    // relaunch would prove nothing.
    ASSERT_TRUE(std::any_of(enemyLeft.begin(), enemyLeft.end(), [](float f) { return f > 0 && f < 1; }))
        << "the quit came mid-wave: " << left.dump();
    ASSERT_TRUE(std::any_of(playerLeft.begin(), playerLeft.end(), [](float f) { return f < 1; })) << left.dump();
    ASSERT_GE(left.value("Stage", 0), 2) << "a wave was won before: " << left.dump();

    // The relaunch a player would make; the start changes nothing of what was saved.
    GameOptions relaunch = Headless(saves.Path());
    relaunch.quitAfterStart = true;
    {
        std::ostringstream out, err;
        GameApp app(relaunch, out, err);
        ASSERT_EQ(app.Run(), kExitOk) << err.str();
        // The saved level counts from 0 and the printed one from 1, so a saved 0 is expected as
        // "level=1". The trailing space keeps "wave=1" from also matching "wave=10".
        const std::string expected = "started level=" + std::to_string(left.value("Level", -1) + 1) + " wave=1 ";
        const auto at = out.str().rfind("started level=");
        ASSERT_NE(at, std::string::npos) << out.str();
        EXPECT_EQ(out.str().substr(at, expected.size()), expected);
    }
    const nlohmann::json kept = SavedProgress(saves.Path());
    for (const char* member : {"Level", "Stage", "Rage", "IsBossStage", "LastEnemyTeamId",
                               "EnemyUnitsHealthPointsModifiers", "PlayerUnitsHealthPointsModifiers"})
        EXPECT_EQ(kept[member], left[member]) << member;

    // Once the sides stand on the field (nobody spins), they carry the health that was left.
    test_support::WriteFile(files / "look.jsonl", "{\"at_ms\":15000,\"quit\":true}\n");
    GameOptions look = Headless(saves.Path());
    look.inputScript = files / "look.jsonl";
    // Declared outside the block so that the readings outlive the app that filled them.
    FieldWatch field;
    {
        std::ostringstream out, err;
        GameApp app(look, out, err);
        app.AddDriver(field);
        ASSERT_EQ(app.Run(), kExitOk) << err.str();
    }
    EXPECT_EQ(field.enemyTeamId, teamId);
    SCOPED_TRACE(left.dump());
    ExpectFractions(field.enemy, enemyLeft, "enemy");
    ExpectFractions(field.player, playerLeft, "player");
}

}  // namespace
}  // namespace game::shell
