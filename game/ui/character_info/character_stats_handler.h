#pragma once
#include "engine/di/inject.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/economy/game_progress_service.h"
#include "game/ui/button.h"
#include "game/ui/character_info/character_info_screen_component.h"
#include "game/ui/character_info/character_info_tab.h"
#include "game/ui/tutorials/i_tutorial_manager.h"

namespace game::ui {

// The Level and Tier tabs and the buttons that switch between them; the Level tab first.
class CharacterStatsHandler : public CharacterInfoScreenComponent {
public:
    using ConstructInject =
        engine::di::Inject<ITutorialManager*, economy::GameProgressService*, engine::signals::SignalBus*>;
    void Construct(ITutorialManager* tutorial, economy::GameProgressService* progress,
                   engine::signals::SignalBus* signalBus) {
        _tutorial = tutorial;
        _progress = progress;
        _signalBus = signalBus;
    }

    void Awake() override;
    void SetActiveUnit(const economy::UnitDataPtr& unit) override;
    void Subscribe(bool subscribed) override;

    // Hides both tabs, then shows the one of `type`; a value outside the enumeration throws.
    void ChangeActiveTab(CharacterInfoTabType type);
    CharacterInfoTabType ActiveTab() const { return _activeTab; }
    void OnTierTabPressed();
    void OnStatsTabPressed();

    CharacterInfoTab* TierTab() const { return _tierTab; }
    CharacterInfoTab* StatsTab() const { return _statsTab; }
    Button* TierTabButton() const { return _tierTabButton; }
    Button* StatsTabButton() const { return _statsTabButton; }

    // tierTab, tierTabButton, statsTab, statsTabButton (paths); tierTabSelected, statsTabSelected
    // (optional paths: what marks the chosen tab's button).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::ui::RectTransform* UpgradeAnchor(CharacterInfoTab* tab) const;
    engine::ui::RectTransform* OwnRect() const;

    ITutorialManager* _tutorial = nullptr;
    economy::GameProgressService* _progress = nullptr;
    engine::signals::SignalBus* _signalBus = nullptr;
    CharacterInfoTab* _tierTab = nullptr;
    Button* _tierTabButton = nullptr;
    CharacterInfoTab* _statsTab = nullptr;
    Button* _statsTabButton = nullptr;
    engine::scene::SceneObject* _tierTabSelected = nullptr;
    engine::scene::SceneObject* _statsTabSelected = nullptr;
    CharacterInfoTabType _activeTab = CharacterInfoTabType::Level;
    engine::signals::Connection _tierClick, _statsClick;
};

}  // namespace game::ui
