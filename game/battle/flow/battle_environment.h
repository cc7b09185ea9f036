#pragma once
#include <memory>

#include "engine/di/lifecycle.h"
#include "engine/loop/main_loop.h"
#include "engine/platform/platform.h"
#include "engine/random/random.h"
#include "engine/scene/scene.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/balance/game_balance_service.h"
#include "game/battle/camera/camera_service.h"
#include "game/battle/environment/environment_service.h"
#include "game/battle/flow/battle_movement.h"
#include "game/economy/game_progress_service.h"

namespace game::battle {

// The scenery strip of the battle: the environment service over the template pool, built around
// the first battle position once the battle has started, and each frame the follow camera driven
// and every visibility reporter of the battle tested against the main camera, which is what
// recycles the chunks the team has walked past.
class BattleEnvironment final : public engine::di::IInitializable {
public:
    struct Dependencies {
        const EnvironmentConfig& environmentConfig;
        balance::GameBalanceService& gameBalanceService;
        economy::GameProgressService& gameProgressService;
        BattleMovement& battleMovement;
        TemplatePool& templatePool;
        engine::loop::MainLoop& loop;
        engine::scene::Scene& scene;           // whose reporters are tested
        engine::scene::Transform& container;  // "Container - Environment"
        CameraService* cameraService = nullptr;
        engine::signals::SignalBus* signalBus = nullptr;
        engine::platform::IAppEvents* appEvents = nullptr;
    };

    explicit BattleEnvironment(Dependencies dependencies);
    ~BattleEnvironment() override;
    BattleEnvironment(const BattleEnvironment&) = delete;
    BattleEnvironment& operator=(const BattleEnvironment&) = delete;

    // Bound after the battle manager, whose start sets the first battle position.
    void Initialize() override;

    EnvironmentService& Service() { return *_service; }
    // One frame's camera and visibility pass (the loop's late update calls it).
    void LateUpdate(float deltaTime);

private:
    Dependencies _d;
    // Which chunk comes next is scenery only: it draws from its own generator, so the shared
    // seeded sequence that decides the battle stays the same with or without it.
    engine::random::SeededRandom _random{0x5ce7e};
    PooledEnvironmentChunks _chunks;
    std::unique_ptr<EnvironmentService> _service;
    engine::signals::Connection _lateUpdate;
};

}  // namespace game::battle
