#include "game/battle/camera/camera_service.h"

#include "engine/log/log.h"
#include "game/battle/log_texts.h"

namespace game::battle {

namespace {
engine::render::Camera* Find(std::span<engine::render::Camera* const> cameras, std::string_view id) {
    for (auto* c : cameras)
        if (c != nullptr && c->id == id) return c;
    engine::log::Warning(log_texts::kMissingCamera, id);
    return nullptr;
}
}  // namespace

CameraService::CameraService(std::span<engine::render::Camera* const> cameras)
    : _mainCamera(Find(cameras, MainCameraId)),
      _uiCamera(Find(cameras, UiCameraId)),
      _previewCamera(Find(cameras, PreviewCameraId)) {}

void CameraService::LateUpdate(float dt) {
    if (auto* main = _mainCamera.Get()) _vCamera.Drive(main->Transform(), dt);
}

}  // namespace game::battle
