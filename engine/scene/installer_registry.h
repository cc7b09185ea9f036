#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine::di {
class Container;
}

namespace engine::scene {

class Scene;

// Installers a scene file names ("MainSceneInstaller"): code that binds the scene's services into
// its container. The game fills the registry at start-up; the scene loader runs the named ones in
// the file's order, with the scene's objects already built (so an installer can bind components
// found in the hierarchy), before anything in the scene wakes.
class InstallerRegistry {
public:
    using Installer = std::function<void(di::Container& container, Scene& scene)>;

    // A name taken twice throws std::invalid_argument.
    void Add(std::string name, Installer installer);
    const Installer* Find(std::string_view name) const;

    // The scene file of `scene` must name `installer`: without it the scene would load with its
    // services unbound and the game wait on them for ever, so the loader refuses such a file.
    void Require(std::string scene, std::string installer);
    // The installers the scene must name, in the order they were required.
    std::vector<std::string> RequiredFor(std::string_view scene) const;

private:
    std::map<std::string, Installer, std::less<>> _installers;
    std::multimap<std::string, std::string, std::less<>> _required;
};

// An installer that sits on a scene object (a navigator's screen root binds its navigator this
// way). The loader calls every one in the scene, inactive ones included, after the named ones.
class InstallerComponent : public Component {
public:
    virtual void InstallBindings(di::Container& container) = 0;
};

}  // namespace engine::scene
