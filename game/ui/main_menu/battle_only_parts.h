#pragma once
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace game::ui {

// Parts of the interface that belong to the battle view though they are made elsewhere (the boss
// rage meter lives over every battle, under the HUD's canvas): they are on show only while the
// battle screen is, so the team tab's preview is not crossed by a meter it has nothing to do with.
class BattleOnlyParts final {
public:
    void Add(engine::scene::SceneObject& part) {
        part.SetActive(_shown);
        _parts.emplace_back(part);
    }
    void SetShown(bool shown) {
        _shown = shown;
        for (const auto& part : _parts)
            if (auto* object = part.Get()) object->SetActive(shown);
    }
    bool Shown() const { return _shown; }

private:
    std::vector<engine::scene::Ref<engine::scene::SceneObject>> _parts;
    bool _shown = false;
};

}  // namespace game::ui
