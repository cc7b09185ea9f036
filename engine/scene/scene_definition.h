#pragma once
#include <string>
#include <vector>

#include "engine/scene/template.h"

// A scene file, data/scenes/<Name>.json:
//
//   {
//     "name": "Battle",
//     "parentContainer": "Main",            // "project", or a loaded scene's name
//     "installers": ["BattleSceneInstaller"],
//     "objects": [ { ...a node as in templates... }, ... ]
//   }
namespace engine::scene {

struct SceneDefinition {
    std::string name;
    std::string source;  // "scenes/Battle.json", for errors
    std::string parentContainer = "project";
    std::vector<std::string> installers;
    std::vector<TemplateNode> objects;
};

// Object fields are checked when the scene is built; everything else here. The document's file
// name becomes the definition's source.
SceneDefinition ParseSceneDefinition(const data::Document& document, const std::string& name,
                                     const ComponentRegistry& registry, const TemplateResolver& resolver);

}  // namespace engine::scene
