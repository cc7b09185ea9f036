/*
 * Turns a scene document into a SceneDefinition: top-level keys first, then the name, the parent
 * container and the installers, and last each object node through ParseNode.
 */
#include "engine/scene/scene_definition.h"

#include <fmt/format.h>

namespace engine::scene {

SceneDefinition ParseSceneDefinition(const data::Document& document, const std::string& name,
                                     const ComponentRegistry& registry, const TemplateResolver& resolver) {
    const data::Field json = document.Root();
    json.RejectUnknown({"name", "parentContainer", "installers", "objects"});
    SceneDefinition def;
    def.name = name;
    def.source = document.File();
    // The name may be left out; IsString is tested first so that StringRef is only reached on a
    // string.
    if (auto n = json.Find("name"); n && (!n->IsString() || n->StringRef() != name)) {
        n->Fail(fmt::format("is {}, but the file is the scene \"{}\"", n->Text(), name));
    }
    if (auto p = json.Find("parentContainer")) {
        // A missing key keeps the default "project"; an empty string is reported instead.
        def.parentContainer = p->AsString();
        if (def.parentContainer.empty()) p->Fail("must name a container");
    }
    def.installers = json.GetOr("installers", std::vector<std::string>{});
    if (auto objects = json.Find("objects")) {
        for (const data::Field& o : objects->Elements()) def.objects.push_back(ParseNode(o, registry, resolver));
    }
    return def;
}

}  // namespace engine::scene
