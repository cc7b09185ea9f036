#pragma once
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera_component.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/model/unit_data.h"
#include "game/ui/preview/character_preview_container.h"
#include "game/ui/preview/preview_instantiator.h"

namespace game::ui {

// The stage the preview cameras film, far from the battle field: the team standing in formation
// at formationRoot and one character at characterRoot, each filmed by its own off-screen camera.
// The area (previewChunk: the stages with their backdrops) is shown only while a picture of it is
// on screen, and only the camera of the picture shown draws.
class PreviewZone : public engine::scene::Component {
public:
    // The single slot under characterRoot; the formation formationId built at formationRoot
    // (every point at height 0) with a slot per point; then the zone is disabled.
    void Initialize(PreviewInstantiator& instantiator, const engine::scene::Template* slotTemplate,
                    std::span<const engine::scene::Vec3> formationPoints);
    bool IsInitialized() const { return _initialized; }

    void SetTeamView() { Show(true, true, false); }
    void SetCharacterView() { Show(true, false, true); }
    void Disable() { Show(false, false, false); }
    bool IsAreaShown() const;

    // Formation slots, in point order (slot i stands on point i).
    const std::vector<CharacterPreviewContainer*>& PreviewContainers() const { return _previewContainers; }
    // The slot whose spotIndex is index, or null.
    CharacterPreviewContainer* ContainerAt(int spotIndex) const;
    CharacterPreviewContainer* PreviewContainer() const { return _previewContainer.Get(); }
    std::size_t PointCount() const { return _points.size(); }
    engine::scene::Transform* FormationPoint(std::size_t index) const;

    engine::scene::Transform* FormationRoot() const { return _formationRoot; }
    engine::scene::Transform* CharacterRoot() const { return _characterRoot; }
    engine::render::Camera* TeamPreviewCamera() const { return _teamPreviewCamera; }
    engine::render::Camera* CharacterPreviewCamera() const { return _characterPreviewCamera; }
    const std::string& FormationId() const { return _formationId; }
    const std::string& SlotTemplate() const { return _slotTemplate; }

    // The team models now standing on the points, by the character they show.
    std::vector<std::pair<std::shared_ptr<model::UnitData>, engine::scene::Ref<engine::scene::SceneObject>>> UnitMap;
    // The single slot's model and character id.
    engine::scene::Ref<engine::scene::SceneObject> ActiveModel;
    std::string ActiveId;

    // slotTemplate (a template reference), formationRoot, characterRoot, previewChunk (object
    // paths), formationId, teamPreviewCamera, characterPreviewCamera (objects with a Camera).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void Show(bool area, bool teamCamera, bool characterCamera);

    std::string _slotTemplate;
    std::string _formationId;
    engine::scene::Transform* _formationRoot = nullptr;
    engine::scene::Transform* _characterRoot = nullptr;
    engine::scene::SceneObject* _previewChunk = nullptr;
    engine::render::Camera* _teamPreviewCamera = nullptr;
    engine::render::Camera* _characterPreviewCamera = nullptr;
    std::vector<CharacterPreviewContainer*> _previewContainers;
    engine::scene::Ref<CharacterPreviewContainer> _previewContainer;
    std::vector<engine::scene::Transform*> _points;
    bool _initialized = false;
};

}  // namespace game::ui
