/*
 * Lends out reward slots and takes them back, using each slot's own active flag as the mark that
 * it is in use. A slot that other code deactivates therefore counts as free and can be handed out
 * again. Slots stay in the list while lent.
 */
#include "game/ui/results/victory_screen_blanks_pool.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/object_builder.h"

namespace game::ui {

void VictoryScreenBlanksPool::Construct(engine::scene::World* world, const engine::scene::ComponentRegistry* registry,
                                        engine::scene::TemplateReader* templates, engine::di::Container& container) {
    _world = world;
    _registry = registry;
    _templates = templates;
    _container = &container;
}

void VictoryScreenBlanksPool::Awake() { PrepareSlots(); }

void VictoryScreenBlanksPool::PrepareSlots() {
    // With a dependency missing the flag stays unset, so GetPoolObject can try again later.
    if (_prepared || !_world || !_registry || !_templates) return;
    _prepared = true;
    for (std::size_t i = 0; i < kPreparedSlots; ++i) CreateSlot();
}

engine::scene::SceneObject* VictoryScreenBlanksPool::CreateSlot() {
    const auto source = _templates->Load(_itemSlotTemplate);
    auto& slot = engine::scene::Instantiate(*_world, *_registry, *source, &GameObject().Transform(), _container);
    // Starts inactive, which is what marks it as free.
    slot.SetActive(false);
    _pool.emplace_back(&slot);
    return &slot;
}

engine::scene::SceneObject* VictoryScreenBlanksPool::GetPoolObject() {
    PrepareSlots();
    engine::scene::SceneObject* found = nullptr;
    for (const auto& slot : _pool) {
        // Empty references are passed over.
        if (slot && !slot->ActiveSelf()) {
            found = slot.Get();
            break;
        }
    }
    if (!found && _world && _registry && _templates) found = CreateSlot();
    if (found) found->SetActive(true);
    return found;
}

void VictoryScreenBlanksPool::ReturnPoolObject(engine::scene::SceneObject& instance) {
    instance.SetActive(false);
    // Reparented so that the slot no longer depends on the row it was lent to.
    instance.Transform().SetParent(&GameObject().Transform(), false);
}

void VictoryScreenBlanksPool::FromJson(engine::scene::FieldReader& fields) {
    fields.Require("itemSlotTemplate", _itemSlotTemplate);
}

}  // namespace game::ui
