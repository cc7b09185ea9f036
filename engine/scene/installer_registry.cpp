/*
 * Stores installers by unique name, and separately the names each scene has to list; Require does
 * not check that the installer has been added.
 */
#include "engine/scene/installer_registry.h"

#include <stdexcept>

namespace engine::scene {

void InstallerRegistry::Add(std::string name, Installer installer) {
    if (_installers.contains(name)) throw std::invalid_argument("Installer '" + name + "' is registered twice");
    _installers.emplace(std::move(name), std::move(installer));
}

// The pointer stays valid while further installers are added, because map nodes do not move.
const InstallerRegistry::Installer* InstallerRegistry::Find(std::string_view name) const {
    auto it = _installers.find(name);
    return it == _installers.end() ? nullptr : &it->second;
}

void InstallerRegistry::Require(std::string scene, std::string installer) {
    _required.emplace(std::move(scene), std::move(installer));
}

std::vector<std::string> InstallerRegistry::RequiredFor(std::string_view scene) const {
    std::vector<std::string> names;
    // A multimap keeps equal keys in insertion order, which gives the promised order.
    auto [first, last] = _required.equal_range(scene);
    for (auto it = first; it != last; ++it) names.push_back(it->second);
    return names;
}

}  // namespace engine::scene
