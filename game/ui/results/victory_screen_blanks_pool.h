#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"

namespace game::ui {

// The empty reward slots of the victory screen. It starts with kPreparedSlots inactive slots of
// "itemSlotTemplate" under itself and makes another whenever all of them are in use.
class VictoryScreenBlanksPool final : public engine::scene::Component {
public:
    static constexpr std::size_t kPreparedSlots = 4;

    using ConstructInject = engine::di::Inject<engine::scene::World*, const engine::scene::ComponentRegistry*,
                                               engine::scene::TemplateReader*, engine::di::Container&>;
    void Construct(engine::scene::World* world, const engine::scene::ComponentRegistry* registry,
                   engine::scene::TemplateReader* templates, engine::di::Container& container);

    // The first slot not in use, or a new one added to the pool; active.
    engine::scene::SceneObject* GetPoolObject();
    // Inactive again, back under the pool.
    void ReturnPoolObject(engine::scene::SceneObject& instance);

    std::size_t Size() const { return _pool.size(); }

    void Awake() override;
    // itemSlotTemplate (a template reference).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void PrepareSlots();
    engine::scene::SceneObject* CreateSlot();

    engine::scene::World* _world = nullptr;
    const engine::scene::ComponentRegistry* _registry = nullptr;
    engine::scene::TemplateReader* _templates = nullptr;
    engine::di::Container* _container = nullptr;
    std::string _itemSlotTemplate;
    bool _prepared = false;
    std::vector<engine::scene::Ref<engine::scene::SceneObject>> _pool;
};

}  // namespace game::ui
