#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/component_registry.h"
#include "engine/scene/data_error.h"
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
    nlohmann::json fields = nlohmann::json::object();
    std::string source;  // the file the fields came from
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

// Parses one node tree; type names are looked up now, so an unknown one fails at load.
// `source` names the file in errors.
TemplateNode ParseNode(const nlohmann::json& json, const std::string& source, const ComponentRegistry& registry,
                       const TemplateResolver& resolver, const std::string& parentPath = {});
TemplatePtr ParseTemplate(const nlohmann::json& json, std::string source, const ComponentRegistry& registry,
                          const TemplateResolver& resolver = {});
// Reads and parses a JSON file; errors name `source`.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& source);

}  // namespace engine::scene
