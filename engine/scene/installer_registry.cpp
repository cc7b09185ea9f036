#include "engine/scene/installer_registry.h"

#include <stdexcept>

namespace engine::scene {

void InstallerRegistry::Add(std::string name, Installer installer) {
    if (_installers.contains(name)) throw std::invalid_argument("Installer '" + name + "' is registered twice");
    _installers.emplace(std::move(name), std::move(installer));
}

const InstallerRegistry::Installer* InstallerRegistry::Find(std::string_view name) const {
    auto it = _installers.find(name);
    return it == _installers.end() ? nullptr : &it->second;
}

}  // namespace engine::scene
