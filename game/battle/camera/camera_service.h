#pragma once
#include <span>
#include <string_view>

#include "engine/render/camera_component.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/scene.h"
#include "game/battle/camera/follow_camera_settings.h"

namespace game::battle {

class ICameraService {
public:
    virtual ~ICameraService() = default;
    // Null when the scene has no camera of that id.
    virtual engine::render::Camera* MainCamera() const = 0;
    virtual engine::render::Camera* UiCamera() const = 0;
    virtual engine::render::Camera* PreviewCamera() const = 0;
    // The follow camera that drives the main camera (the player's formation is its target).
    virtual engine::render::VirtualCamera& VCamera() = 0;
};

// The game's cameras, found by id among the cameras it is given.
class CameraService final : public ICameraService {
public:
    static constexpr std::string_view MainCameraId = "MainCamera";
    static constexpr std::string_view UiCameraId = "UiCamera";
    static constexpr std::string_view PreviewCameraId = "PreviewCamera";

    // The first camera of each id wins; a missing one is logged once here. Without settings the
    // follow camera keeps its own defaults.
    explicit CameraService(std::span<engine::render::Camera* const> cameras,
                           const FollowCameraSettings* settings = nullptr);

    engine::render::Camera* MainCamera() const override { return _mainCamera.Get(); }
    engine::render::Camera* UiCamera() const override { return _uiCamera.Get(); }
    engine::render::Camera* PreviewCamera() const override { return _previewCamera.Get(); }
    engine::render::VirtualCamera& VCamera() override { return _vCamera; }

    // One frame of the follow camera on the main camera (nothing without one). A new follow
    // target (a new battle's team) is taken at once rather than panned to from the last one.
    // The camera keeps the framing's rotation whatever it was told to look at: turning a flat
    // side-on picture towards a target would show the sprites edge-on.
    void LateUpdate(float dt);
    const engine::scene::Quat& Rotation() const { return _rotation; }

private:
    engine::scene::Ref<engine::render::Camera> _mainCamera;
    engine::scene::Ref<engine::render::Camera> _uiCamera;
    engine::scene::Ref<engine::render::Camera> _previewCamera;
    engine::render::VirtualCamera _vCamera;
    engine::scene::Ref<engine::scene::SceneObject> _followed;
    engine::scene::Quat _rotation;
};

}  // namespace game::battle
