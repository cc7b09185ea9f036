/*
 * Makes view objects from templates under a parent, and supplies the camera view the feedback
 * roots place things by, keeping the found camera until its reference goes empty.
 */
#include "game/ui/feedback/views/feedback_view_context.h"

#include "engine/scene/object_builder.h"
#include "engine/scene/scene.h"

namespace game::ui::feedback {

engine::scene::SceneObject& FeedbackViewContext::Make(const std::string& reference,
                                                      engine::scene::SceneObject& parent) const {
    const auto source = templates->Load(reference);
    return engine::scene::Instantiate(*world, *registry, *source, &parent.Transform(), container);
}

const engine::render::CameraView& MainCameraView::Current(engine::scene::World& world) {
    if (auto* camera = _camera.Get()) return camera->LastView();
    // After a search, the next 30 calls without a camera return the fallback and the 31st searches
    // again.
    if (_framesToLookUp-- > 0) return _fallback;
    _framesToLookUp = kLookUpEveryFrames;
    for (engine::scene::Scene* scene : world.Scenes()) {
        for (auto* camera : scene->FindComponents<engine::render::Camera>()) {
            if (camera->id == "MainCamera") {
                _camera = camera;
                return camera->LastView();
            }
        }
    }
    return _fallback;
}

}  // namespace game::ui::feedback
