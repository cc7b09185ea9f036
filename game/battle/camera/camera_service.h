#pragma once
#include <span>
#include <string_view>

#include "engine/render/camera_component.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/scene.h"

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

    // The first camera of each id wins; a missing one is logged once here.
    explicit CameraService(std::span<engine::render::Camera* const> cameras);

    engine::render::Camera* MainCamera() const override { return _mainCamera.Get(); }
    engine::render::Camera* UiCamera() const override { return _uiCamera.Get(); }
    engine::render::Camera* PreviewCamera() const override { return _previewCamera.Get(); }
    engine::render::VirtualCamera& VCamera() override { return _vCamera; }

    // One frame of the follow camera on the main camera (nothing without one).
    void LateUpdate(float dt);

private:
    engine::scene::Ref<engine::render::Camera> _mainCamera;
    engine::scene::Ref<engine::render::Camera> _uiCamera;
    engine::scene::Ref<engine::render::Camera> _previewCamera;
    engine::render::VirtualCamera _vCamera;
};

}  // namespace game::battle
