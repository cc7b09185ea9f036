#pragma once
#include <string>

#include "engine/di/inject.h"
#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/scene_object.h"
#include "engine/signals/connection.h"
#include "game/balance/game_balance_service.h"
#include "game/economy/i_currency_service.h"
#include "game/economy/roster/i_player_team_service.h"
#include "game/ui/button.h"

namespace game::ui {

// A tab's upgrade button: live only when the upgrade is affordable, with the enabled or the
// disabled texts and picture to match.
class UnitUpgradeButton : public Button {
public:
    using ConstructInject = engine::di::Inject<const balance::GameBalanceService*, economy::ICurrencyService*>;
    void Construct(const balance::GameBalanceService* balance, economy::ICurrencyService* currencies) {
        _balance = balance;
        _currencies = currencies;
    }

    virtual void SetButtonInfo(const economy::UnitDataPtr& unit) = 0;
    // Listens to what can change the offer while the window is shown.
    virtual void Subscribe(bool /*subscribed*/) {}

    void InitializeButton(bool isActive);
    bool IsUpgradeActive() const { return State() != ButtonState::Deactived; }

    engine::render::Image* UpgradeImage() const { return _image; }
    engine::render::TextLabel* UpgradeTextEnabled() const { return _upgradeTextEnabled; }
    engine::render::TextLabel* UpgradeTextDisabled() const { return _upgradeTextDisabled; }
    engine::render::TextLabel* UpgradeCostTextEnabled() const { return _upgradeCostTextEnabled; }
    engine::render::TextLabel* UpgradeCostTextDisabled() const { return _upgradeCostTextDisabled; }

    // image, upgradeTextEnabled, upgradeTextDisabled, upgradeCostTextEnabled,
    // upgradeCostTextDisabled (paths), active, nonActive (sprites), and the button's own fields.
    void FromJson(engine::scene::FieldReader& fields) override;

protected:
    void SetCostTexts(const std::string& text);
    void ShowTexts(bool enabled);

    const balance::GameBalanceService* _balance = nullptr;
    economy::ICurrencyService* _currencies = nullptr;
    engine::render::Image* _image = nullptr;
    engine::render::TextLabel* _upgradeTextEnabled = nullptr;
    engine::render::TextLabel* _upgradeTextDisabled = nullptr;
    engine::render::TextLabel* _upgradeCostTextEnabled = nullptr;
    engine::render::TextLabel* _upgradeCostTextDisabled = nullptr;
    std::string _active;
    std::string _nonActive;
};

// Paid in soft currency; offered again as soon as the balance changes.
class LevelUpButton final : public UnitUpgradeButton {
public:
    void SetButtonInfo(const economy::UnitDataPtr& unit) override;
    void Subscribe(bool subscribed) override;

private:
    economy::UnitDataPtr _unit;
    engine::signals::Connection _currencyChanged;
};

// Paid in cards of the character; at the top tier it only says that everything is unlocked.
class TierUpButton final : public UnitUpgradeButton {
public:
    void SetButtonInfo(const economy::UnitDataPtr& unit) override;
    bool IsAllUnlockedShown() const;

    // allUnlocked (path), upgradeIcon (path), and the fields of every upgrade button.
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::scene::SceneObject* _allUnlocked = nullptr;
    engine::scene::SceneObject* _upgradeIcon = nullptr;
};

}  // namespace game::ui
