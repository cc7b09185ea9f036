/*
 * Loads controller and clip files below the data root and keeps each under its reference string,
 * so later requests with that string get the same shared object. Reading a controller resolves its
 * clip references through Clip, so controllers that name the same clip share it.
 */
#include "engine/animation/animator_controller_library.h"

#include "engine/data/data_error.h"
#include "engine/data/data_reference.h"
#include "engine/data/document.h"

namespace engine::animation {

namespace {

void CheckReference(std::string_view reference) {
    // The pointer is empty because the fault lies in the reference itself, before a file is
    // opened.
    if (auto problem = data::DataReferenceProblem(reference)) throw data::DataError(std::string(reference), "", *problem);
}

}  // namespace

AnimatorControllerLibrary::AnimatorControllerLibrary(std::filesystem::path dataRoot) : _dataRoot(std::move(dataRoot)) {}

std::shared_ptr<const AnimationClip> AnimatorControllerLibrary::Clip(std::string_view reference) {
    if (auto it = _clips.find(reference); it != _clips.end()) return it->second;
    CheckReference(reference);
    const std::string name(reference);
    const data::Document doc = data::Document::Load(_dataRoot / name, name);
    auto clip = std::make_shared<const AnimationClip>(AnimationClip::FromRecord(doc.Root(), name));
    // Stored only once it has parsed, so a failed load is tried again on the next request.
    _clips.emplace(name, clip);
    return clip;
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Controller(std::string_view reference) {
    if (auto it = _controllers.find(reference); it != _controllers.end()) return it->second;
    CheckReference(reference);
    const std::string name(reference);
    const data::Document doc = data::Document::Load(_dataRoot / name, name);
    auto resolve = [this](const data::Field& field) -> std::shared_ptr<const AnimationClip> {
        const std::string& ref = field.StringRef();
        // Clip would check the reference too, but failing here pins the error on the controller's
        // field.
        if (auto problem = data::DataReferenceProblem(ref)) field.Fail(*problem);
        // A missing clip is the controller's fault; a broken one names its own file.
        if (!_clips.contains(ref) && !std::filesystem::is_regular_file(_dataRoot / ref))
            field.Fail("no clip file '" + ref + "' in the data folder");
        return Clip(ref);
    };
    auto controller =
        std::make_shared<const AnimatorController>(AnimatorController::FromRecord(doc.Root(), _behaviours, resolve));
    // A controller that failed never gets here, though clips it loaded on the way stay in _clips.
    _controllers.emplace(name, controller);
    return controller;
}

}  // namespace engine::animation
