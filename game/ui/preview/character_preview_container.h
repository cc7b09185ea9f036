#pragma once
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/model/unit_data.h"

namespace game::ui {

// One place in the preview where a character stands: a formation slot of the team picture, or
// the single slot of the character window. It knows which character it holds, shows a plain ring
// or, while the player picks a slot, a glowing ring with an arrow, and plays the level-up and
// tier-up effects. The collider on its object is what a tap on the picture hits.
class CharacterPreviewContainer : public engine::scene::Component {
public:
    // The character standing here; null before the first rebuild or past the end of the team.
    const std::shared_ptr<model::UnitData>& UnitData() const { return _unitData; }
    void SetUnitData(std::shared_ptr<model::UnitData> data) { _unitData = std::move(data); }
    // The formation point this slot stands on (0 for the single slot).
    int Index() const { return _spotIndex; }
    void SetIndex(int spotIndex) { _spotIndex = spotIndex; }

    // Inactive: the plain look. Active: the selected look and the arrow.
    void SetActivity(bool isActive);
    bool IsActive() const { return _isActive; }

    void PlayLevelUp() { Play(_levelUp); }
    void PlayTierUp() { Play(_tierUp); }
    // How many times each effect was started (what a headless run can see of it).
    int LevelUpCount() const { return _levelUpCount; }
    int TierUpCount() const { return _tierUpCount; }

    // levelUp, tierUp, characterPreview, characterPreviewSelected, characterPreviewArrow: paths
    // to objects of the slot; spotIndex.
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void Play(engine::scene::Ref<engine::scene::SceneObject>& effect);

    std::shared_ptr<model::UnitData> _unitData;
    int _spotIndex = 0;
    bool _isActive = false;
    int _levelUpCount = 0;
    int _tierUpCount = 0;
    engine::scene::Ref<engine::scene::SceneObject> _levelUp;
    engine::scene::Ref<engine::scene::SceneObject> _tierUp;
    engine::scene::Ref<engine::scene::SceneObject> _characterPreview;
    engine::scene::Ref<engine::scene::SceneObject> _characterPreviewSelected;
    engine::scene::Ref<engine::scene::SceneObject> _characterPreviewArrow;
};

}  // namespace game::ui
