#pragma once
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/balance/game_balance_service.h"
#include "game/economy/character_info_signal.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/i_currency_service.h"
#include "game/economy/roster/i_player_team_service.h"
#include "game/ui/character_info/character_ability_progress_hint.h"
#include "game/ui/character_info/character_stat_view.h"
#include "game/ui/character_info/i_character_definitions.h"
#include "game/ui/character_info/unit_upgrade_button.h"
#include "game/ui/preview/i_preview_service.h"
#include "game/ui/tutorials/i_tutorial_manager.h"

namespace game::ui {

// One tab of the character window: the stats with the gain its upgrade brings, and the button
// that buys it.
//   upgrade pressed -> the tab's payment (the roster's rules); only when it went through: the
//   preview's upgrade effect, every visible stat punches, CharacterInfoSignal
class CharacterInfoTab : public engine::scene::Component {
public:
    using ConstructInject =
        engine::di::Inject<const balance::GameBalanceService*, IPreviewService*, ITutorialManager*,
                           economy::GameProgressService*, economy::ICurrencyService*, economy::IPlayerTeamService*,
                           engine::signals::SignalBus*, const ICharacterDefinitions*>;
    void Construct(const balance::GameBalanceService* balance, IPreviewService* preview, ITutorialManager* tutorial,
                   economy::GameProgressService* progress, economy::ICurrencyService* currencies,
                   economy::IPlayerTeamService* roster, engine::signals::SignalBus* signalBus,
                   const ICharacterDefinitions* units);

    CharacterInfoTabType Type() const { return _type; }
    UnitUpgradeButton* Button() const { return _button; }
    const std::vector<CharacterStatView*>& StatsStatViews() const { return _statsStatViews; }
    const economy::UnitDataPtr& ActiveUnit() const { return _activeUnit; }

    virtual void SetTabInfo(const economy::UnitDataPtr& unit);
    void Subscribe(bool subscribed);
    void OnUpgradePressed();

    // statsStatViews (paths), type (Level or Tier), button (path).
    void FromJson(engine::scene::FieldReader& fields) override;

protected:
    // The tab's own purchase; true when it was paid and applied.
    virtual bool Upgrade(const economy::UnitDataPtr& unit) = 0;
    virtual combat::StatModificationList Gains(const model::UnitData& unit) const = 0;
    void FireInfoSignal(bool levelUp, bool tierUp, const economy::UnitDataPtr& unit);

    const balance::GameBalanceService* _balance = nullptr;
    IPreviewService* _preview = nullptr;
    ITutorialManager* _tutorial = nullptr;
    economy::GameProgressService* _progress = nullptr;
    economy::ICurrencyService* _currencies = nullptr;
    economy::IPlayerTeamService* _roster = nullptr;
    engine::signals::SignalBus* _signalBus = nullptr;
    const ICharacterDefinitions* _units = nullptr;
    std::vector<CharacterStatView*> _statsStatViews;
    CharacterInfoTabType _type = CharacterInfoTabType::Level;
    UnitUpgradeButton* _button = nullptr;
    economy::UnitDataPtr _activeUnit;
    engine::signals::Connection _buttonClick;
};

// The level tab: soft currency for one level; a picture says when a tier-up is waiting.
class CharacterLevelInfoTab final : public CharacterInfoTab {
public:
    void SetTabInfo(const economy::UnitDataPtr& unit) override;
    bool IsTierUpAvailableShown() const { return _tierUpAvailableImage && _tierUpAvailableImage->ActiveSelf(); }

    // tierUpAvailableImage (path), and the fields of every tab.
    void FromJson(engine::scene::FieldReader& fields) override;

protected:
    bool Upgrade(const economy::UnitDataPtr& unit) override;
    combat::StatModificationList Gains(const model::UnitData& unit) const override;

private:
    engine::scene::SceneObject* _tierUpAvailableImage = nullptr;
};

// The tier tab: cards for one tier, with the next ability the tier unlocks.
class CharacterTierInfoTab final : public CharacterInfoTab {
public:
    void SetTabInfo(const economy::UnitDataPtr& unit) override;
    CharacterAbilityProgressHint* AbilityProgressHint() const { return _abilityProgressHint; }

    // abilityProgressHint (path), and the fields of every tab.
    void FromJson(engine::scene::FieldReader& fields) override;

protected:
    bool Upgrade(const economy::UnitDataPtr& unit) override;
    combat::StatModificationList Gains(const model::UnitData& unit) const override;

private:
    CharacterAbilityProgressHint* _abilityProgressHint = nullptr;
};

// The actives of the character not unlocked at its tier, in list order.
std::vector<combat::UnitAbility> LockedActiveAbilities(const ICharacterDefinitions& units, const model::UnitData& unit);

}  // namespace game::ui
