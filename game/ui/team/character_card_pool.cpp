/*
 * Keeps one card per character id and lends it out by changing its parent and visibility.
 * Initialize makes the cards for the roster ahead of time, and GetPoolObject makes any that are
 * still needed. An entry stays in _pool while its card is out, so asking twice for one key moves
 * the same card to the second parent. The map holds Refs, which can turn null, so each lookup
 * checks that the card still exists.
 */
#include "game/ui/team/character_card_pool.h"

#include <stdexcept>

#include "engine/scene/object_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "game/ui/team/character_card_view.h"

namespace game::ui::team {

CharacterCardPoolConfig CharacterCardPoolConfig::FromRecord(const engine::data::Field& record) {
    record.RejectUnknown({"cardTemplate"});
    CharacterCardPoolConfig config;
    config.cardTemplate = record.Get<std::string>("cardTemplate");
    // Failing on the field itself ties the error to the place in the data.
    if (config.cardTemplate.empty()) record["cardTemplate"].Fail("the pool needs a card template");
    return config;
}

CharacterCardPool::CharacterCardPool(Services services, const CharacterCardPoolConfig& config,
                                     economy::IPlayerTeamService& roster)
    : _services(services), _roster(roster), _template(services.templates.Load(config.cardTemplate)) {
    engine::scene::SceneObject& root = _services.scene
                                           ? _services.world.CreateObject("CharacterCardPool", *_services.scene)
                                           : _services.world.CreateObject("CharacterCardPool");
    _root = engine::scene::Ref<engine::scene::SceneObject>(root);
}

CharacterCardPool::~CharacterCardPool() {
    // The root may be gone before the pool is, so it is asked for through the Ref rather than kept
    // as a pointer.
    if (engine::scene::SceneObject* root = _root.Get()) engine::scene::Destroy(*root);
}

engine::scene::Transform* CharacterCardPool::Root() const {
    engine::scene::SceneObject* root = _root.Get();
    return root ? &root->Transform() : nullptr;
}

void CharacterCardPool::Initialize() {
    for (const auto& unit : _roster.GetAllUnits()) {
        // Null units are skipped, and an id that is already stored keeps its card.
        if (unit && _pool.find(unit->Id()) == _pool.end()) Create(unit->Id());
    }
}

CharacterCardView& CharacterCardPool::Create(const std::string& key) {
    engine::scene::SceneObject& object = engine::scene::Instantiate(_services.world, _services.registry, *_template,
                                                                    Root(), _services.container);
    object.SetActive(false);
    auto* card = object.GetComponent<CharacterCardView>();
    if (!card) {
        // The object already sits under the root, so it is destroyed before the throw; otherwise a
        // useless card would stay there.
        engine::scene::Destroy(object);
        throw std::runtime_error("the card template " + _template->Root().name + " holds no CharacterCardView");
    }
    object.SetName(key);
    // Assignment, not insertion: when a key's former card is gone, its dead Ref is replaced and
    // Count stays the same.
    _pool[key] = engine::scene::Ref<CharacterCardView>(*card);
    return *card;
}

CharacterCardView& CharacterCardPool::GetPoolObject(const std::string& key, engine::scene::Transform* parent) {
    auto it = _pool.find(key);
    CharacterCardView* card = it == _pool.end() ? nullptr : it->second.Get();
    if (!card) card = &Create(key);
    // Moved first and shown second, so the card does not appear under the old parent.
    // ReturnPoolObject hides first for the same reason.
    card->Transform().SetParent(parent, false);
    card->GameObject().SetActive(true);
    return *card;
}

void CharacterCardPool::ReturnPoolObject(CharacterCardView& card) {
    card.GameObject().SetActive(false);
    card.Transform().SetParent(Root(), false);
}

}  // namespace game::ui::team
