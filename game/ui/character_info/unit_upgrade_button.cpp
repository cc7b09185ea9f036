/*
 * Draws the upgrade buttons of the level and tier tabs: pressable or not, with a price or a card
 * count. SetButtonInfo asks the upgrade rules about the character, then InitializeButton sets the
 * state, sprite and labels together. The level button also listens for currency changes, since its
 * offer depends on the player's balance. Nothing is bought here; the tab handles the press.
 */
#include "game/ui/character_info/unit_upgrade_button.h"

#include "engine/scene/field_reader.h"
#include "game/economy/roster/upgrade_rules.h"

namespace game::ui {

namespace {

void Show(engine::render::TextLabel* text, bool shown) {
    if (text) text->GameObject().SetActive(shown);
}

}  // namespace

void UnitUpgradeButton::InitializeButton(bool isActive) {
    SetState(isActive ? ButtonState::Activated : ButtonState::Deactived);
    if (_image) {
        const std::string& sprite = isActive ? _active : _nonActive;
        // An empty sprite name keeps the current picture.
        if (!sprite.empty()) _image->sprite = sprite;
    }
    ShowTexts(isActive);
}

void UnitUpgradeButton::ShowTexts(bool enabled) {
    Show(_upgradeTextEnabled, enabled);
    Show(_upgradeCostTextEnabled, enabled);
    Show(_upgradeTextDisabled, !enabled);
    Show(_upgradeCostTextDisabled, !enabled);
}

// Both labels get the text, so whichever one ShowTexts reveals is up to date.
void UnitUpgradeButton::SetCostTexts(const std::string& text) {
    if (_upgradeCostTextEnabled) _upgradeCostTextEnabled->SetText(text);
    if (_upgradeCostTextDisabled) _upgradeCostTextDisabled->SetText(text);
}

void UnitUpgradeButton::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("image", _image);
    fields.ReadRef("upgradeTextEnabled", _upgradeTextEnabled);
    fields.ReadRef("upgradeTextDisabled", _upgradeTextDisabled);
    fields.ReadRef("upgradeCostTextEnabled", _upgradeCostTextEnabled);
    fields.ReadRef("upgradeCostTextDisabled", _upgradeCostTextDisabled);
    fields.Read("active", _active);
    fields.Read("nonActive", _nonActive);
    Button::FromJson(fields);
}

void LevelUpButton::SetButtonInfo(const economy::UnitDataPtr& unit) {
    // Kept for the currency listener, which redraws the button for this character; a null unit
    // stops those redraws.
    _unit = unit;
    if (!unit || !_balance) return;
    const std::int32_t price = economy::LevelUpPrice(*_balance, *unit);
    SetCostTexts(std::to_string(price));
    InitializeButton(_currencies && economy::IsLevelUpOffered(*_balance, *_currencies, *unit));
}

void LevelUpButton::Subscribe(bool subscribed) {
    _currencyChanged.Reset();
    if (!subscribed || !_currencies) return;
    _currencyChanged = _currencies->OnCurrencyValueChange().Connect([this](model::CurrencyType type) {
        // The price is paid in soft currency, so changes to other currencies cannot alter the
        // offer.
        if (type == model::CurrencyType::Soft && _unit) SetButtonInfo(_unit);
    });
}

void TierUpButton::SetButtonInfo(const economy::UnitDataPtr& unit) {
    if (!unit || !_balance) return;
    const std::int32_t required = economy::TierUpRequiredCards(*_balance, *unit);
    // Enough cards make the button active: 12 held of 10 required shows "12/10" and can be
    // pressed, 3 of 10 shows "3/10" and cannot.
    InitializeButton(unit->CardsCount() >= required);
    // Undoes the top-tier look, which the button may still have from the character shown before.
    if (_allUnlocked) _allUnlocked->SetActive(false);
    if (_upgradeIcon) _upgradeIcon->SetActive(true);
    if (!economy::IsAtTopTier(*_balance, *unit)) {
        SetCostTexts(std::to_string(unit->CardsCount()) + "/" + std::to_string(required));
        return;
    }
    // Everything is unlocked: nothing to pay, nothing to press.
    SetState(ButtonState::Deactived);
    // InitializeButton may have chosen the active sprite and labels from the card count, so the
    // top tier overrides them here.
    if (_image && !_nonActive.empty()) _image->sprite = _nonActive;
    Show(_upgradeTextDisabled, false);
    Show(_upgradeCostTextDisabled, false);
    Show(_upgradeTextEnabled, false);
    Show(_upgradeCostTextEnabled, false);
    if (_allUnlocked) _allUnlocked->SetActive(true);
    if (_upgradeIcon) _upgradeIcon->SetActive(false);
}

bool TierUpButton::IsAllUnlockedShown() const { return _allUnlocked && _allUnlocked->ActiveSelf(); }

void TierUpButton::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadObject("allUnlocked", _allUnlocked);
    fields.ReadObject("upgradeIcon", _upgradeIcon);
    UnitUpgradeButton::FromJson(fields);
}

}  // namespace game::ui
