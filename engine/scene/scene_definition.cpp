#include "engine/scene/scene_definition.h"

#include <fmt/format.h>

namespace engine::scene {

SceneDefinition ParseSceneDefinition(const nlohmann::json& json, const std::string& name, const std::string& source,
                                     const ComponentRegistry& registry, const TemplateResolver& resolver) {
    auto fail = [&](const std::string& problem) { throw DataError(fmt::format("{}: {}", source, problem)); };
    if (!json.is_object()) fail("a scene file must hold a JSON object");
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key != "name" && key != "parentContainer" && key != "installers" && key != "objects") {
            fail("unknown key '" + key + "'");
        }
    }
    SceneDefinition def;
    def.name = name;
    def.source = source;
    if (auto n = json.find("name"); n != json.end()) {
        if (!n->is_string() || n->get<std::string>() != name) {
            fail(fmt::format("field 'name' is {}, but the file is the scene \"{}\"", n->dump(), name));
        }
    }
    if (auto p = json.find("parentContainer"); p != json.end()) {
        if (!p->is_string() || p->get_ref<const std::string&>().empty()) {
            fail("field 'parentContainer' must name a container");
        }
        def.parentContainer = p->get<std::string>();
    }
    if (auto list = json.find("installers"); list != json.end()) {
        if (!list->is_array()) fail("field 'installers' must be a list of names");
        for (const auto& i : *list) {
            if (!i.is_string()) fail("field 'installers': " + i.dump() + " is not a name");
            def.installers.push_back(i.get<std::string>());
        }
    }
    if (auto objects = json.find("objects"); objects != json.end()) {
        if (!objects->is_array()) fail("field 'objects' must be a list");
        for (const auto& o : *objects) def.objects.push_back(ParseNode(o, source, registry, resolver));
    }
    return def;
}

}  // namespace engine::scene
