/*
 * Builds the preview stage once and then switches which part of it is filmed. FromJson supplies
 * the roots, the area and the cameras, so it has to run before Initialize, which creates the slots
 * and points beneath those roots. Every change of view goes through Show, which sets the area and
 * both cameras together. With a slot template, index i means the same place in the list of points
 * and in the list of slots; without one the points are still made and the slot list stays empty.
 */
#include "game/ui/preview/preview_zone.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game::ui {

namespace {
CharacterPreviewContainer* MakeSlot(PreviewInstantiator& instantiator, const engine::scene::Template& source,
                                    engine::scene::Transform& parent, int spotIndex) {
    auto& object = instantiator.Instantiate(source, parent);
    auto* slot = object.GetComponent<CharacterPreviewContainer>();
    // A template without the container component still gives a usable slot, as the component is
    // added here.
    if (slot == nullptr) slot = &object.AddComponent<CharacterPreviewContainer>();
    slot->SetIndex(spotIndex);
    slot->SetActivity(false);
    return slot;
}
}  // namespace

void PreviewZone::Initialize(PreviewInstantiator& instantiator, const engine::scene::Template* slotTemplate,
                             std::span<const engine::scene::Vec3> formationPoints) {
    // A second run would append another set of points and slots and break the match between index
    // and place.
    if (_initialized) return;
    _initialized = true;
    auto& world = instantiator.World();
    // A root that the data leaves out is replaced by the zone's own transform.
    auto& characterRoot = _characterRoot ? *_characterRoot : Transform();
    auto& formationRoot = _formationRoot ? *_formationRoot : Transform();
    // This slot also has index 0 but is kept out of the formation list, so ContainerAt(0) finds
    // the slot of the first point, not this one.
    if (slotTemplate != nullptr) _previewContainer = MakeSlot(instantiator, *slotTemplate, characterRoot, 0);
    auto& formation = world.CreateObject("Formation - " + (_formationId.empty() ? std::string("Default") : _formationId),
                                         formationRoot);
    formation.Transform().SetLocalPosition({0, 0, 0});
    formation.Transform().SetLocalRotation({});
    for (std::size_t i = 0; i < formationPoints.size(); ++i) {
        auto& point = world.CreateObject("Point " + std::to_string(i), formation.Transform());
        // Works on a copy, so the caller's points keep their height: (3, 1.5, -2) is placed at (3,
        // 0, -2).
        auto p = formationPoints[i];
        p.y = 0;  // everyone stands on the stage floor
        point.Transform().SetLocalPosition(p);
        _points.push_back(&point.Transform());
        if (slotTemplate != nullptr)
            _previewContainers.push_back(MakeSlot(instantiator, *slotTemplate, point.Transform(), static_cast<int>(i)));
    }
    Disable();
}

bool PreviewZone::IsAreaShown() const {
    return _previewChunk != nullptr ? _previewChunk->ActiveSelf() : false;
}

// Matches the index stored in the slot, not its position in the list; an index past the formation
// gives null.
CharacterPreviewContainer* PreviewZone::ContainerAt(int spotIndex) const {
    for (auto* slot : _previewContainers)
        if (slot != nullptr && slot->Index() == spotIndex) return slot;
    return nullptr;
}

engine::scene::Transform* PreviewZone::FormationPoint(std::size_t index) const {
    return index < _points.size() ? _points[index] : nullptr;
}

// Each part may be absent and is then skipped. A camera is switched together with its object, so
// neither is left on alone.
void PreviewZone::Show(bool area, bool teamCamera, bool characterCamera) {
    if (_previewChunk != nullptr) _previewChunk->SetActive(area);
    if (_teamPreviewCamera != nullptr) {
        _teamPreviewCamera->SetEnabled(teamCamera);
        _teamPreviewCamera->GameObject().SetActive(teamCamera);
    }
    if (_characterPreviewCamera != nullptr) {
        _characterPreviewCamera->SetEnabled(characterCamera);
        _characterPreviewCamera->GameObject().SetActive(characterCamera);
    }
}

void PreviewZone::FromJson(engine::scene::FieldReader& f) {
    f.Read("slotTemplate", _slotTemplate);
    f.Read("formationId", _formationId);
    f.ReadTransform("formationRoot", _formationRoot);
    f.ReadTransform("characterRoot", _characterRoot);
    f.ReadObject("previewChunk", _previewChunk);
    f.ReadRef("teamPreviewCamera", _teamPreviewCamera);
    f.ReadRef("characterPreviewCamera", _characterPreviewCamera);
}

}  // namespace game::ui
