#pragma once
#include <string>

#include "engine/scene/installer_registry.h"

namespace engine::scene {
class FieldReader;
}

namespace quillfern::navigation {

class StackNavigator;
class QueueNavigator;

// On the object that is the root of a navigator's screens: binds the navigator in its scene's
// container. Designer-set: the navigator's id and its settings (a configuration file listing
// the screen templates, read through the project's template reader).
template <class TNavigator>
class BaseNavigatorInstaller : public engine::scene::InstallerComponent {
public:
    void InstallBindings(engine::di::Container& container) override;
    void FromJson(engine::scene::FieldReader& fields) override;

    const std::string& NavigatorId() const { return _navigatorId; }

protected:
    virtual void InstallDeps(engine::di::Container& container, const std::string& settingsReference) = 0;

    std::string _navigatorId;
    std::string _settings;
};

class StackNavigatorInstaller final : public BaseNavigatorInstaller<StackNavigator> {
protected:
    void InstallDeps(engine::di::Container& container, const std::string& settingsReference) override;
};

class QueueNavigatorInstaller final : public BaseNavigatorInstaller<QueueNavigator> {
protected:
    void InstallDeps(engine::di::Container& container, const std::string& settingsReference) override;
};

}  // namespace quillfern::navigation
