#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/field.h"
#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "game/economy/roster/i_player_team_service.h"

namespace engine::di {
class Container;
}
namespace engine::scene {
class ComponentRegistry;
class Scene;
class SceneObject;
class TemplateReader;
class Transform;
class World;
}  // namespace engine::scene

namespace game::ui::team {

class CharacterCardView;

inline constexpr std::string_view kCharacterCardPoolConfigFile = "config/character_card_pool.json";

// config/character_card_pool.json: {"cardTemplate": "templates/team/character_card.json"}.
struct CharacterCardPoolConfig {
    std::string cardTemplate;
    static CharacterCardPoolConfig FromRecord(const engine::data::Field& record);
};

// One card per character id, made hidden under the pool's own object when the container starts.
// A card taken out keeps its local layout under its new parent; given back, it is hidden again.
class CharacterCardPool final : public engine::di::IInitializable {
public:
    struct Services {
        engine::scene::World& world;
        const engine::scene::ComponentRegistry& registry;
        engine::scene::TemplateReader& templates;
        engine::di::Container* container = nullptr;  // injects the cards
        engine::scene::Scene* scene = nullptr;       // where the pool's object lives (null: active)
    };

    CharacterCardPool(Services services, const CharacterCardPoolConfig& config, economy::IPlayerTeamService& roster);
    ~CharacterCardPool() override;
    CharacterCardPool(const CharacterCardPool&) = delete;
    CharacterCardPool& operator=(const CharacterCardPool&) = delete;

    void Initialize() override;

    // The card stored under the key (made and stored when there is none), under parent and shown.
    CharacterCardView& GetPoolObject(const std::string& key, engine::scene::Transform* parent);
    void ReturnPoolObject(CharacterCardView& card);

    std::size_t Count() const { return _pool.size(); }
    engine::scene::Transform* Root() const;

private:
    CharacterCardView& Create(const std::string& key);

    Services _services;
    economy::IPlayerTeamService& _roster;
    engine::scene::TemplatePtr _template;
    engine::scene::Ref<engine::scene::SceneObject> _root;
    std::map<std::string, engine::scene::Ref<CharacterCardView>, std::less<>> _pool;
};

}  // namespace game::ui::team
