/*
 * Switches the slot's objects to match its picked state and restarts its upgrade effects. FromJson
 * fills the references that SetActivity and Play use later, and an object that is missing is
 * skipped.
 */
#include "game/ui/preview/character_preview_container.h"

#include "engine/render/particle_system.h"
#include "engine/scene/field_reader.h"

namespace game::ui {

namespace {
void Show(const engine::scene::Ref<engine::scene::SceneObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void CharacterPreviewContainer::SetActivity(bool isActive) {
    _isActive = isActive;
    Show(_characterPreview, !isActive);
    Show(_characterPreviewSelected, isActive);
    Show(_characterPreviewArrow, isActive);
}

// The effect is told apart by its address, so the argument must be the member itself; anything but
// _levelUp counts as a tier-up. The count rises before the null check, so a start is counted even
// without an effect object.
void CharacterPreviewContainer::Play(engine::scene::Ref<engine::scene::SceneObject>& effect) {
    (&effect == &_levelUp ? _levelUpCount : _tierUpCount) += 1;
    auto* object = effect.Get();
    if (object == nullptr) return;
    // A second upgrade while the first still sparkles starts the effect over.
    object->SetActive(true);
    for (auto* system : object->GetComponents<engine::render::ParticleSystem>()) {
        system->Stop(true, true);
        system->Play(true);
    }
}

void CharacterPreviewContainer::FromJson(engine::scene::FieldReader& f) {
    engine::scene::SceneObject* object = nullptr;
    auto readObject = [&](std::string_view key, engine::scene::Ref<engine::scene::SceneObject>& into) {
        // Cleared for each key so that one key's object cannot carry over to the next.
        object = nullptr;
        if (f.ReadObject(key, object)) into = object;
    };
    readObject("levelUp", _levelUp);
    readObject("tierUp", _tierUp);
    readObject("characterPreview", _characterPreview);
    readObject("characterPreviewSelected", _characterPreviewSelected);
    readObject("characterPreviewArrow", _characterPreviewArrow);
    f.Read("spotIndex", _spotIndex);
}

}  // namespace game::ui
