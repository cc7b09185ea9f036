#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animator_controller.h"
#include "engine/animation/state_behaviour.h"

namespace engine::animation {

// The controllers and clips of the data folder, by reference ("animations/humanoid.json"), each
// read once and then shared. Bind one in the container so that animators made from templates
// find their "controller"; the game registers its behaviour types in Behaviours() before the
// first controller is read.
class AnimatorControllerLibrary {
public:
    explicit AnimatorControllerLibrary(std::filesystem::path dataRoot);
    AnimatorControllerLibrary(const AnimatorControllerLibrary&) = delete;
    AnimatorControllerLibrary& operator=(const AnimatorControllerLibrary&) = delete;

    StateBehaviourRegistry& Behaviours() { return _behaviours; }
    const StateBehaviourRegistry& Behaviours() const { return _behaviours; }

    // Throws data::DataError naming the file and pointer for a broken or missing file, and for a
    // reference that leaves the data folder.
    std::shared_ptr<const AnimatorController> Controller(std::string_view reference);
    std::shared_ptr<const AnimationClip> Clip(std::string_view reference);

    const std::filesystem::path& DataRoot() const { return _dataRoot; }

private:
    std::filesystem::path _dataRoot;
    StateBehaviourRegistry _behaviours;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _controllers;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> _clips;
};

}  // namespace engine::animation
