/*
 * Lets scene data install a navigator. FromJson takes the navigator's id and a settings reference,
 * InstallBindings hands that reference to the subclass's InstallDeps, and each subclass loads the
 * listed screen templates and binds its own kind of navigator with this object's transform as the
 * screens' root. FromJson has to run before InstallBindings, which relies on both fields.
 */
#include "libs/navigation/navigator_installer_component.h"

#include "engine/data/document.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/template.h"
#include "engine/scene/template_reader.h"
#include "libs/navigation/navigator_installer.h"

namespace quillfern::navigation {

namespace {

// {"screenTemplates": ["templates/loading_screen.json", ...]}
ScreenTemplates ReadScreenTemplates(engine::di::Container& container, const std::string& settingsReference) {
    // The template reader must already be resolvable from this container when the installer runs,
    // since it gives both the data root and the templates.
    auto& reader = container.Resolve<engine::scene::TemplateReader>();
    const auto document = engine::data::Document::Load(
        engine::scene::ResolveDataPath(reader.DataRoot(), settingsReference), settingsReference);
    const engine::data::Field root = document.Root();
    root.RejectUnknown({"screenTemplates"});
    ScreenTemplates templates;
    // Templates keep the order of the file, and a reference listed twice is loaded twice.
    for (const auto& reference : root.Get<std::vector<std::string>>("screenTemplates"))
        templates.templates.push_back(reader.Load(reference));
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

// The template's members are defined in this source file, so both instantiations are spelled out
// here; another navigator type needs its own line to link.
template class BaseNavigatorInstaller<StackNavigator>;
template class BaseNavigatorInstaller<QueueNavigator>;

}  // namespace quillfern::navigation
