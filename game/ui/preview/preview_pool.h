#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/ui/preview/preview_instantiator.h"

namespace game::ui {

// The model of one character id, as the units configuration names it.
struct PreviewModelSource {
    std::string id;
    engine::scene::TemplatePtr model;
};

// The preview's own character models, apart from the battle's: one hidden model per character
// made up front under the pool's root, grouped by id; a group grows when all its models are in
// use (a character shown in the team picture and in the character window at once).
class PreviewPool {
public:
    PreviewPool(PreviewInstantiator& instantiator, engine::scene::Transform& root,
                const std::vector<PreviewModelSource>& models, bool isExpandable = true);

    // A hidden model of that id, now shown; null for an empty id, an id without models, or a
    // group all in use that may not grow.
    engine::scene::SceneObject* GetPoolObject(std::string_view key);
    // Hidden and back under the pool's root.
    void ReturnPoolObject(engine::scene::SceneObject& model);

    std::size_t GroupSize(std::string_view key) const;
    // Every model the pool holds, shown or hidden.
    std::size_t ModelCount() const;
    bool IsExpandable() const { return _isExpandable; }

private:
    struct Group {
        engine::scene::TemplatePtr source;
        std::vector<engine::scene::Ref<engine::scene::SceneObject>> models;
    };
    engine::scene::SceneObject& Make(const engine::scene::Template& source);

    PreviewInstantiator& _instantiator;
    engine::scene::Ref<engine::scene::SceneObject> _root;
    bool _isExpandable;
    std::map<std::string, Group, std::less<>> _pool;
};

}  // namespace game::ui
