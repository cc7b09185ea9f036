#include "libs/navigation/navigator_installer_component.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/template.h"
#include "engine/scene/template_reader.h"
#include "libs/navigation/navigator_installer.h"

namespace quillfern::navigation {

namespace {

// {"screenTemplates": ["templates/loading_screen.json", ...]}
ScreenTemplates ReadScreenTemplates(engine::di::Container& container, const std::string& settingsReference) {
    auto& reader = container.Resolve<engine::scene::TemplateReader>();
    auto json = engine::scene::ReadJsonFile(engine::scene::ResolveDataPath(reader.DataRoot(), settingsReference),
                                            settingsReference);
    auto list = json.find("screenTemplates");
    if (list == json.end() || !list->is_array())
        throw engine::scene::DataError(settingsReference + ": \"screenTemplates\" must be a list of template references");
    ScreenTemplates templates;
    for (const auto& reference : *list) templates.templates.push_back(reader.Load(reference.get<std::string>()));
    return templates;
}

}  // namespace

template <class TNavigator>
void BaseNavigatorInstaller<TNavigator>::InstallBindings(engine::di::Container& container) {
    InstallDeps(container, _settings);
}

template <class TNavigator>
void BaseNavigatorInstaller<TNavigator>::FromJson(engine::scene::FieldReader& fields) {
    fields.Read("navigatorId", _navigatorId);
    fields.Require("settings", _settings);
}

void StackNavigatorInstaller::InstallDeps(engine::di::Container& container, const std::string& settingsReference) {
    InstallStackNavigator(container, _navigatorId, Transform(),
                          StackNavigatorSettings{ReadScreenTemplates(container, settingsReference)});
}

void QueueNavigatorInstaller::InstallDeps(engine::di::Container& container, const std::string& settingsReference) {
    InstallQueueNavigator(container, _navigatorId, Transform(),
                          QueueNavigatorSettings{ReadScreenTemplates(container, settingsReference)});
}

template class BaseNavigatorInstaller<StackNavigator>;
template class BaseNavigatorInstaller<QueueNavigator>;

}  // namespace quillfern::navigation
