#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/document.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"

// Templates: designer-made trees of scene objects, kept as data until instantiated.
//
//   {
//     "name": "LoadingScreen", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "LoadingScreen", "enabled": true, "fields": { "isPoolable": true } } ],
//     "children": [ { "name": "Label", ... }, { "template": "templates/button.json", "name": "Exit" } ]
//   }
//
// A node with "template" places another template there (its name, active flag and placement can
// be overridden; "children" are added to it); object paths inside it stay relative to its root.
namespace engine::scene {

struct TemplateComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    // The "fields" object, read when the component is built; holds nothing (but still names its
    // file and pointer) when the file has none.
    data::Field fields;
};

struct TemplateNode {
    std::string name;
    bool active = true;
    Vec3 position{};
    Quat rotation{};
    Vec3 scale = Vec3::One();
    bool pathRoot = false;  // object paths of its subtree's fields start here
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

class Template {
public:
    Template(std::string source, TemplateNode root) : _source(std::move(source)), _root(std::move(root)) {}

    const std::string& Source() const { return _source; }
    const TemplateNode& Root() const { return _root; }

    // The root's first component that is a T (derived types included), or null.
    template <class T>
    const TemplateComponent* FindComponent() const {
        for (const auto& c : _root.components) {
            if (c.type->Is<T>()) return &c;
        }
        return nullptr;
    }
    template <class T>
    bool HasComponent() const {
        return FindComponent<T>() != nullptr;
    }

private:
    std::string _source;
    TemplateNode _root;
};

using TemplatePtr = std::shared_ptr<const Template>;
// Finds the template a "template" node names (a reference such as "templates/button.json").
using TemplateResolver = std::function<TemplatePtr(const std::string& reference)>;

// Parses one node tree; type names are looked up now, so an unknown one fails at load. Errors
// name the node's file and pointer.
TemplateNode ParseNode(const data::Field& json, const ComponentRegistry& registry, const TemplateResolver& resolver);
// The document's file name becomes the template's source.
TemplatePtr ParseTemplate(const data::Document& document, const ComponentRegistry& registry,
                          const TemplateResolver& resolver = {});

}  // namespace engine::scene
