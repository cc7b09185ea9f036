#pragma once
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/signals/connection.h"
#include "engine/scene/ref.h"
#include "engine/signals/signal_bus.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/abilities/view_spawner.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/roster/i_player_team_service.h"
#include "game/ui/button.h"
#include "game/ui/character_info/ability_info_handler.h"
#include "libs/navigation/stack_screen.h"

namespace game::ui {

// The description-box templates, one per kind of box ("character_info/ability_box_active" names
// templates/character_info/ability_box_active.json).
struct CharacterAbilityInfoModalConfig {
    struct Box {
        AbilityHandlerType type = AbilityHandlerType::ActiveAbility;
        combat::ViewTemplate boxTemplate;
    };
    std::vector<Box> boxes;

    // The first box of the type; null when there is none.
    const Box* Find(AbilityHandlerType type) const;
};

// The small window over the character window with one ability's description, beside its slot:
// to the right of an active ability, to the left of a passive one. A press anywhere closes it.
class CharacterAbilityInfoModal final : public quillfern::navigation::StackScreen {
public:
    using ConstructInject =
        engine::di::Inject<engine::signals::SignalBus*, economy::GameProgressService*, combat::IViewSpawner*>;
    void Construct(engine::signals::SignalBus* signalBus, economy::GameProgressService* progress,
                   combat::IViewSpawner* pool) {
        _signalBus = signalBus;
        _progress = progress;
        _pool = pool;
    }

    void OnAppear(quillfern::navigation::Completion onComplete) override;
    void OnDisappear(quillfern::navigation::Completion onComplete) override;

    void InitializeHint(const economy::UnitDataPtr& unit, engine::ui::RectTransform* slotRect,
                        const combat::UnitAbility& ability);
    AbilityInfoHandler* ActiveHandler() const { return _activeHandler; }
    const CharacterAbilityInfoModalConfig& Config() const { return _config; }
    // The background's press: the box goes back to its pool and the window closes.
    void Close();
    // Escape closes it the way the background press does.
    bool OnBack() override;

    // config ({"boxes": [{"type": "ActiveAbility", "template": "character_info/..."}]}),
    // backgroundButton (path), and the screen's own fields.
    void FromJson(engine::scene::FieldReader& fields) override;

protected:
    // Keeps the box beside its slot: the slot's rectangle is only known once laid out.
    void LateUpdate(float deltaTime) override;

private:
    void ReturnBox();
    void PlaceBox();

    engine::signals::SignalBus* _signalBus = nullptr;
    economy::GameProgressService* _progress = nullptr;
    combat::IViewSpawner* _pool = nullptr;
    CharacterAbilityInfoModalConfig _config;
    Button* _backgroundButton = nullptr;
    AbilityInfoHandler* _activeHandler = nullptr;
    engine::scene::Ref<engine::ui::RectTransform> _slotRect;
    bool _shown = false;
    engine::signals::Connection _backgroundClick;
};

}  // namespace game::ui
