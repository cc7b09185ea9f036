/*
 * Fills the upgrade tabs of the character window and carries out their purchases. SetTabInfo shows
 * a character's stats and remembers the character; a press then takes it through Upgrade, and only
 * a paid purchase reaches the preview effect, the punches and the signal. The base class holds
 * this sequence, while the level and tier tabs supply the payment, the gain numbers and one extra
 * picture or hint. Steps that need a service which is null are skipped.
 */
#include "game/ui/character_info/character_info_tab.h"

#include <algorithm>
#include <string>

#include "engine/scene/field_reader.h"
#include "game/economy/roster/upgrade_rules.h"

namespace game::ui {

void CharacterInfoTab::Construct(const balance::GameBalanceService* balance, IPreviewService* preview,
                                 ITutorialManager* tutorial, economy::GameProgressService* progress,
                                 economy::ICurrencyService* currencies, economy::IPlayerTeamService* roster,
                                 engine::signals::SignalBus* signalBus, const ICharacterDefinitions* units) {
    _balance = balance;
    _preview = preview;
    _tutorial = tutorial;
    _progress = progress;
    _currencies = currencies;
    _roster = roster;
    _signalBus = signalBus;
    _units = units;
}

// A null unit is still stored, so later presses do nothing, but the stat views and the button keep
// what they last showed.
void CharacterInfoTab::SetTabInfo(const economy::UnitDataPtr& unit) {
    _activeUnit = unit;
    if (!unit) return;
    if (_balance) {
        const combat::StatModificationList current = _balance->GetCharacterStats(unit->Id(), unit->Level(), unit->Tier());
        const combat::StatModificationList gains = Gains(*unit);
        // Gains are paired with stats by position, so both lists must run in the same order. A
        // missing or null gain counts as 0: with 3 stats and 2 gains, the third stat shows a gain
        // of 0.
        for (std::size_t k = 0; k < current.size(); ++k) {
            const float gain = k < gains.size() && gains[k] ? gains[k]->Add() : 0.0f;
            for (auto* view : _statsStatViews)
                if (current[k] && view->StatType() == current[k]->Type()) view->SetValues(current[k]->Add(), gain);
        }
    }
    if (_button) _button->SetButtonInfo(unit);
}

void CharacterInfoTab::Subscribe(bool subscribed) {
    _buttonClick.Reset();
    if (_button) {
        if (subscribed) _buttonClick = _button->ConnectClick([this] { OnUpgradePressed(); });
        _button->Subscribe(subscribed);
    }
}

void CharacterInfoTab::OnUpgradePressed() {
    // The local copy keeps the effect and the signal on the character that was paid for, even if
    // _activeUnit is replaced while Upgrade runs.
    const economy::UnitDataPtr unit = _activeUnit;
    if (!unit) return;
    // The effect and the punch celebrate a purchase, so they wait for the payment to go through.
    if (!Upgrade(unit)) return;
    if (_preview) _preview->ShowCharacterEffect(*unit, _type);
    for (auto* view : _statsStatViews)
        if (view->GameObject().ActiveInHierarchy()) view->Punch();
    // The flags follow _type, which is read from the scene data and starts as Level, so a tier
    // tab's data has to name Tier.
    FireInfoSignal(_type == CharacterInfoTabType::Level, _type == CharacterInfoTabType::Tier, unit);
}

void CharacterInfoTab::FireInfoSignal(bool levelUp, bool tierUp, const economy::UnitDataPtr& unit) {
    if (!_signalBus) return;
    Signals::AnalyticSignals::CharacterInfoSignal signal;
    signal.levelUp = levelUp;
    signal.tierUp = tierUp;
    signal.unitData = unit;
    if (_progress) {
        signal.level = _progress->GetActualLevel();
        signal.wave = _progress->GetActualStageByLevel();
    }
    _signalBus->Fire(signal);
}

void CharacterInfoTab::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRefs("statsStatViews", _statsStatViews);
    std::string type;
    if (fields.Read("type", type)) {
        if (type == "Level") _type = CharacterInfoTabType::Level;
        else if (type == "Tier") _type = CharacterInfoTabType::Tier;
        else fields.Fail("type", "unknown CharacterInfoTabType \"" + type + "\" (known: Level, Tier)");
    }
    fields.ReadRef("button", _button);
}

void CharacterLevelInfoTab::SetTabInfo(const economy::UnitDataPtr& unit) {
    CharacterInfoTab::SetTabInfo(unit);
    if (_tierUpAvailableImage && unit && _balance)
        _tierUpAvailableImage->SetActive(economy::IsTierUpOffered(*_balance, *unit));
}

bool CharacterLevelInfoTab::Upgrade(const economy::UnitDataPtr& unit) {
    // The tutorial step is saved on the press, before the payment is tried, so a refused payment
    // does not hold it back.
    if (_tutorial) _tutorial->TrySaveTutorialPart(TutorialType::Update, 4);
    if (!_balance || !_currencies || !_roster) return false;
    return economy::ApplyLevelUp(*_balance, *_currencies, *_roster, unit);
}

// Needs _balance to be set; SetTabInfo calls it only behind its own null check.
combat::StatModificationList CharacterLevelInfoTab::Gains(const model::UnitData& unit) const {
    return _balance->GetCharacterStatsPierLevel(unit.Id());
}

void CharacterLevelInfoTab::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadObject("tierUpAvailableImage", _tierUpAvailableImage);
    CharacterInfoTab::FromJson(fields);
}

// Subtracts what is unlocked at the unit's tier from the full list of actives. With actives A, B,
// C and only A unlocked, the result is B, C. The base attack in the unlocked list does no harm,
// because only actives are walked.
std::vector<combat::UnitAbility> LockedActiveAbilities(const ICharacterDefinitions& units, const model::UnitData& unit) {
    const std::vector<combat::UnitAbility> unlocked = units.GetAllAbilities(unit.Id(), unit.Tier(), true);
    std::vector<combat::UnitAbility> locked;
    for (const combat::UnitAbility& ability : units.GetActiveAbilities(unit.Id())) {
        const bool isUnlocked = std::any_of(unlocked.begin(), unlocked.end(), [&](const combat::UnitAbility& u) {
            return u.abilityID == ability.abilityID && u.asset == ability.asset;
        });
        if (!isUnlocked) locked.push_back(ability);
    }
    return locked;
}

void CharacterTierInfoTab::SetTabInfo(const economy::UnitDataPtr& unit) {
    CharacterInfoTab::SetTabInfo(unit);
    if (_abilityProgressHint && unit && _units) _abilityProgressHint->SetHint(LockedActiveAbilities(*_units, *unit));
}

bool CharacterTierInfoTab::Upgrade(const economy::UnitDataPtr& unit) {
    if (_tutorial) _tutorial->TrySaveTutorialPart(TutorialType::TierUp, 5);
    if (!_balance || !_roster) return false;
    return economy::ApplyTierUp(*_balance, *_roster, unit);
}

combat::StatModificationList CharacterTierInfoTab::Gains(const model::UnitData& unit) const {
    return _balance->GetCharacterStatsPierTier(unit.Id());
}

void CharacterTierInfoTab::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("abilityProgressHint", _abilityProgressHint);
    CharacterInfoTab::FromJson(fields);
}

}  // namespace game::ui
