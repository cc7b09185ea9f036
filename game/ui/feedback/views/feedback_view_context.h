#pragma once
#include <string>

#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "engine/render/camera_component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"

namespace game::ui::feedback {

// What the three drawn feedback services need to make their views from templates.
struct FeedbackViewContext {
    engine::scene::World* world = nullptr;
    const engine::scene::ComponentRegistry* registry = nullptr;
    engine::scene::TemplateReader* templates = nullptr;
    engine::di::Container* container = nullptr;  // injects the views (text engine, animator)

    // A template's instance under parent, made active.
    engine::scene::SceneObject& Make(const std::string& reference, engine::scene::SceneObject& parent) const;
};

// The world camera the battle is seen through (the camera with id "MainCamera"), looked up again
// only while there is none, and not every frame: units and numbers stand where it shows them.
class MainCameraView {
public:
    static constexpr int kLookUpEveryFrames = 30;

    // The camera's last drawn view, or the default view while the scenes have no main camera.
    const engine::render::CameraView& Current(engine::scene::World& world);

private:
    engine::scene::Ref<engine::render::Camera> _camera;
    engine::render::CameraView _fallback;
    int _framesToLookUp = 0;
};

}  // namespace game::ui::feedback
