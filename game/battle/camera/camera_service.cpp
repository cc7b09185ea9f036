/*
 * Looks up three cameras by id once, at construction, then moves the main one each frame through
 * the virtual camera and puts a fixed rotation back on it.
 */
#include "game/battle/camera/camera_service.h"

#include "engine/log/log.h"
#include "engine/render/side_view.h"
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

CameraService::CameraService(std::span<engine::render::Camera* const> cameras, const FollowCameraSettings* settings)
    : _mainCamera(Find(cameras, MainCameraId)),
      _uiCamera(Find(cameras, UiCameraId)),
      _previewCamera(Find(cameras, PreviewCameraId)),
      _rotation(settings != nullptr ? settings->Rotation() : engine::render::SideViewRotation()) {
    if (settings != nullptr) settings->ApplyTo(_vCamera);
}

void CameraService::LateUpdate(float dt) {
    auto* main = _mainCamera.Get();
    if (main == nullptr) return;
    _vCamera.SetLookAt(nullptr);
    engine::scene::SceneObject* follow = _vCamera.Follow();
    // Snaps only to a target that differs from the last one snapped to; a null target goes to
    // Drive and leaves _followed as it was.
    if (follow != nullptr && follow != _followed.Get()) {
        _followed = follow;
        _vCamera.Snap(main->Transform());
    } else {
        _vCamera.Drive(main->Transform(), dt);
    }
    // Comes after Snap or Drive, which are handed the same transform, so this rotation is the one
    // that stays.
    main->Transform().SetRotation(_rotation);
}

}  // namespace game::battle
