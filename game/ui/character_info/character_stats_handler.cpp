/*
 * Switches between the level and tier tabs and hands both of them the window's character.
 * SetActiveUnit and Subscribe reach the hidden tab as well, so ChangeActiveTab only has to toggle
 * visibility. The handler also moves the tutorial along: it shows a step at the control to press
 * next, and a press on a tab button hides that step and may show the following one.
 */
#include "game/ui/character_info/character_stats_handler.h"

#include <stdexcept>
#include <string>

#include "engine/log/log.h"
#include "engine/scene/field_reader.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/character_info/log_texts.h"

namespace game::ui {

void CharacterStatsHandler::Awake() { ChangeActiveTab(CharacterInfoTabType::Level); }

void CharacterStatsHandler::ChangeActiveTab(CharacterInfoTabType type) {
    // Checked before anything is hidden, so a bad value leaves the visible tab and _activeTab as
    // they were.
    if (type != CharacterInfoTabType::Level && type != CharacterInfoTabType::Tier) {
        const std::string message =
            fmt::format(fmt::runtime(character_info::log_texts::kUnknownTabType), static_cast<int>(type));
        engine::log::Error(message);
        throw std::invalid_argument(message);
    }
    if (_tierTab) _tierTab->GameObject().SetActive(false);
    if (_statsTab) _statsTab->GameObject().SetActive(false);
    // Only Level and Tier get this far, so whatever is not Tier is the stats tab.
    CharacterInfoTab* shown = type == CharacterInfoTabType::Tier ? _tierTab : _statsTab;
    if (shown) shown->GameObject().SetActive(true);
    if (_tierTabSelected) _tierTabSelected->SetActive(type == CharacterInfoTabType::Tier);
    if (_statsTabSelected) _statsTabSelected->SetActive(type == CharacterInfoTabType::Level);
    _activeTab = type;
}

// Gives the tutorial the rect of the tab's upgrade button, or null when the tab, its button or the
// rect is missing.
engine::ui::RectTransform* CharacterStatsHandler::UpgradeAnchor(CharacterInfoTab* tab) const {
    if (!tab || !tab->Button()) return nullptr;
    return tab->Button()->GetComponent<engine::ui::RectTransform>();
}

engine::ui::RectTransform* CharacterStatsHandler::OwnRect() const {
    return GetComponent<engine::ui::RectTransform>();
}

void CharacterStatsHandler::SetActiveUnit(const economy::UnitDataPtr& unit) {
    CharacterInfoScreenComponent::SetActiveUnit(unit);
    if (_tierTab) _tierTab->SetTabInfo(unit);
    if (_statsTab) _statsTab->SetTabInfo(unit);
    if (!_tutorial) return;
    _tutorial->TryShowTutorialPart(TutorialType::Update, 4, UpgradeAnchor(_statsTab));
    // This step is anchored to the parent of the tier tab's button, not to the button itself;
    // without a button or a parent the anchor stays null.
    engine::ui::RectTransform* tierTabParent = nullptr;
    if (_tierTabButton)
        if (auto* parent = _tierTabButton->GameObject().Transform().Parent())
            tierTabParent = parent->GameObject().GetComponent<engine::ui::RectTransform>();
    _tutorial->TryShowTutorialPart(TutorialType::TierUp, 4, tierTabParent);
    _tutorial->ChangeHintParent(OwnRect());
}

void CharacterStatsHandler::Subscribe(bool subscribed) {
    // Old connections go first, so a repeated call leaves one listener per button and a call with
    // false leaves none.
    _tierClick.Reset();
    _statsClick.Reset();
    if (subscribed) {
        if (_tierTabButton) _tierClick = _tierTabButton->ConnectClick([this] { OnTierTabPressed(); });
        if (_statsTabButton) _statsClick = _statsTabButton->ConnectClick([this] { OnStatsTabPressed(); });
    }
    if (_tierTab) _tierTab->Subscribe(subscribed);
    if (_statsTab) _statsTab->Subscribe(subscribed);
}

// The tab is switched first, so step 5 is anchored to an upgrade button that is already on show.
// Step 4 is hidden and saved here, while step 5 is saved by the tier tab when its upgrade is
// pressed.
void CharacterStatsHandler::OnTierTabPressed() {
    ChangeActiveTab(CharacterInfoTabType::Tier);
    if (_signalBus) {
        Signals::AnalyticSignals::CharacterInfoSignal signal;
        signal.tierTabClicked = true;
        signal.unitData = _activeUnit;
        if (_progress) {
            signal.level = _progress->GetActualLevel();
            signal.wave = _progress->GetActualStageByLevel();
        }
        _signalBus->Fire(signal);
    }
    if (!_tutorial) return;
    _tutorial->HideTutorialPart();
    _tutorial->TrySaveTutorialPart(TutorialType::TierUp, 4);
    _tutorial->TryShowTutorialPart(TutorialType::TierUp, 5, UpgradeAnchor(_tierTab));
    _tutorial->ChangeHintParent(OwnRect());
}

// Saves no tutorial step: step 4 of Update is saved by the level tab's own upgrade press, so here
// it is only shown again at that button.
void CharacterStatsHandler::OnStatsTabPressed() {
    ChangeActiveTab(CharacterInfoTabType::Level);
    if (!_tutorial) return;
    _tutorial->HideTutorialPart();
    _tutorial->TryShowTutorialPart(TutorialType::Update, 4, UpgradeAnchor(_statsTab));
}

void CharacterStatsHandler::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("tierTab", _tierTab);
    fields.ReadRef("tierTabButton", _tierTabButton);
    fields.ReadRef("statsTab", _statsTab);
    fields.ReadRef("statsTabButton", _statsTabButton);
    fields.ReadObject("tierTabSelected", _tierTabSelected);
    fields.ReadObject("statsTabSelected", _statsTabSelected);
}

}  // namespace game::ui
