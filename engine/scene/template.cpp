/*
 * Builds template trees from parsed JSON without creating any scene object. ParseTemplate hands
 * the document's root to ParseNode, which calls itself for children and asks the resolver for the
 * tree of a nested template. Component types are looked up in the registry on the way, while a
 * component's fields are only checked for shape and kept as data.
 */
#include "engine/scene/template.h"

#include <fmt/format.h>

#include "engine/scene/math_fields.h"

namespace engine::scene {

namespace {

// Each default is the value the node already holds, so a key left out keeps the nested template's
// value, or the plain default for an ordinary node.
void ReadPlacement(const data::Field& json, TemplateNode& node) {
    node.name = json.GetOr("name", std::move(node.name));
    node.active = json.GetOr("active", node.active);
    node.position = json.GetOr("position", node.position);
    node.rotation = json.GetOr("rotation", node.rotation);
    node.scale = json.GetOr("scale", node.scale);
}

TemplateComponent ParseComponent(const data::Field& json, const ComponentRegistry& registry) {
    json.RejectUnknown({"type", "enabled", "fields"});
    const data::Field type = json["type"];
    TemplateComponent c;
    const std::string& name = type.StringRef();
    c.type = registry.Find(name);
    if (!c.type) type.Fail(fmt::format("unknown component type '{}'", name));
    c.enabled = json.GetOr("enabled", c.enabled);
    c.fields = json.Child("fields");
    if (c.fields.Valid() && !c.fields.IsObject())
        c.fields.Fail(fmt::format("expected an object of fields, found {}", c.fields.KindName()));
    return c;
}

}  // namespace

TemplateNode ParseNode(const data::Field& json, const ComponentRegistry& registry, const TemplateResolver& resolver) {
    json.RejectUnknown({"name", "active", "position", "rotation", "scale", "components", "children", "template"});

    TemplateNode node;
    if (auto nested = json.Find("template")) {
        if (auto components = json.Find("components"))
            components->Fail("a node placing a template cannot add components");
        const std::string& reference = nested->StringRef();
        // With an empty resolver, as ParseTemplate has by default, a node with "template" ends in
        // the failure below.
        TemplatePtr inner = resolver ? resolver(reference) : nullptr;
        if (!inner) nested->Fail(fmt::format("template '{}' cannot be loaded here", reference));
        // A copy, because the template is shared and const: the overrides and extra children below
        // change this placement only.
        node = inner->Root();
        node.pathRoot = true;
    } else {
        node.name = "Object";
    }
    // Must follow the copy above, which would otherwise overwrite the overrides.
    ReadPlacement(json, node);

    if (auto comps = json.Find("components")) {
        for (const data::Field& c : comps->Elements()) node.components.push_back(ParseComponent(c, registry));
    }
    if (auto children = json.Find("children")) {
        for (const data::Field& c : children->Elements()) node.children.push_back(ParseNode(c, registry, resolver));
    }
    return node;
}

TemplatePtr ParseTemplate(const data::Document& document, const ComponentRegistry& registry,
                          const TemplateResolver& resolver) {
    TemplateNode root = ParseNode(document.Root(), registry, resolver);
    return std::make_shared<const Template>(document.File(), std::move(root));
}

}  // namespace engine::scene
