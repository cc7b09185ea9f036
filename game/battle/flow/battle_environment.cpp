#include "game/battle/flow/battle_environment.h"

#include <vector>

#include "engine/log/log.h"
#include "engine/render/visibility.h"
#include "game/battle/flow/log_texts.h"

namespace game::battle {

BattleEnvironment::BattleEnvironment(Dependencies dependencies) : _d(dependencies), _chunks(_d.templatePool) {
    _service = std::make_unique<EnvironmentService>(EnvironmentService::Dependencies{
        _d.environmentConfig,
        [this] { return _d.gameBalanceService.GetBiomId(_d.gameProgressService.Level()); },
        [this] { return _d.battleMovement.CurrentPosition(); },
        _chunks,
        _random,
        _d.container,
        _d.signalBus,
        _d.appEvents,
    });
}

// The chunks go with the Battle scene's objects; the pool drops instances destroyed out of it.
BattleEnvironment::~BattleEnvironment() { _lateUpdate.Reset(); }

void BattleEnvironment::Initialize() {
    _service->Initialize();
    _service->Build();
    engine::log::Info(flow_log_texts::kSceneryBuilt, _service->ActiveEnvironmentId(), _service->ActiveChunks().size(),
                      _service->AllChunks().size());
    _lateUpdate = _d.loop.OnLateUpdate().Connect([this](float dt) { LateUpdate(dt); });
}

void BattleEnvironment::LateUpdate(float deltaTime) {
    if (!_d.cameraService) return;
    // The camera service trails the team and holds the framing's side-on rotation.
    _d.cameraService->LateUpdate(deltaTime);
    auto* camera = _d.cameraService->MainCamera();
    if (!camera || !camera->GameObject().ActiveInHierarchy()) return;
    // The viewport of the last frame drawn; headless runs keep the default portrait one.
    const engine::render::CameraView views[] = {camera->View(camera->LastView().viewport)};
    const auto reporters = _d.scene.FindComponents<engine::render::VisibilityReporter>();
    engine::render::UpdateVisibility(reporters, views);
}

}  // namespace game::battle
