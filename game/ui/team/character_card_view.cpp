/*
 * Shows one character on a card and passes its three buttons' clicks on with the card itself as
 * the argument. Initialize fills everything, RefreshInfo only what changes later, and both go
 * through ShowInfo for the level and the badges. Selection is separate: PressCard only reports the
 * click, and the card looks selected once someone calls Activate. Deactivate undoes exactly what
 * Activate sets, so the two must be changed together.
 */
#include "game/ui/team/character_card_view.h"

#include <algorithm>

#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/button.h"
#include "game/ui/team/character_card_element_view.h"
#include "game/ui/team/progress_bar.h"

namespace game::ui::team {

namespace {
// Above the unselected cards, which draw in their parent's order.
constexpr int kSelectedSortingOrder = 1;
}  // namespace

void CharacterCardView::Awake() {
    if (cardButton) _buttonConnections.push_back(cardButton->ConnectClick([this] { PressCard(); }));
    if (infoButton) _buttonConnections.push_back(infoButton->ConnectClick([this] { PressInfo(); }));
    if (useButton) _buttonConnections.push_back(useButton->ConnectClick([this] { PressUse(); }));
    // Puts frame, button and sorting into the unselected state, whatever the template had them set
    // to.
    Deactivate();
}

// A card that is hidden while selected comes back unselected, with its button working again.
void CharacterCardView::OnDisable() { Deactivate(); }

void CharacterCardView::PressCard() {
    // A selected card's own button is off: pressing it again selects nothing new.
    if (_activated) return;
    _onCardClick(*this);
}
// Unlike PressCard, this and PressUse report the click whether or not the card is selected.
void CharacterCardView::PressInfo() { _onInfoButtonClick(*this); }
void CharacterCardView::PressUse() { _onUseButtonClick(*this); }

void CharacterCardView::Initialize(const UnitDataPtr& unitData, std::span<const combat::ElementType> unitAbilities,
                                   const std::string& portrait, std::int32_t cardToTierUp, std::int32_t maximumTier) {
    _portrait = portrait;
    if (unitPortrait) unitPortrait->sprite = portrait;
    ShowInfo(unitData, unitAbilities);
    // A null unit counts as 0 cards, so the bar is still set up with its limits.
    if (tierProgress) tierProgress->InitializeProgressBar(unitData ? unitData->CardsCount() : 0, cardToTierUp, maximumTier);
}

void CharacterCardView::RefreshInfo(const UnitDataPtr& unitData, std::span<const combat::ElementType> unitAbilities,
                                    std::int32_t cardToTierUp) {
    ShowInfo(unitData, unitAbilities);
    // Portrait and maximum tier stay as Initialize left them. With a null unit the bar keeps its
    // last state, while ShowInfo has already emptied the level text.
    if (tierProgress && unitData) tierProgress->UpdateProgressBar(*unitData, cardToTierUp, false);
}

void CharacterCardView::ShowInfo(const UnitDataPtr& unitData, std::span<const combat::ElementType> unitAbilities) {
    _unitData = unitData;
    _levelText = unitData ? std::to_string(unitData->GetActualLevel()) : std::string();
    if (charLevel) charLevel->SetText(_levelText);
    for (CharacterCardElementView* badge : abilities) {
        if (!badge) continue;
        // Badges are matched by element, not by position: if unitAbilities holds only Earth, the
        // Earth badges are shown and the others hidden. An empty list hides them all, and an
        // element listed twice changes nothing.
        const bool unlocked =
            std::find(unitAbilities.begin(), unitAbilities.end(), badge->ElementType()) != unitAbilities.end();
        badge->GameObject().SetActive(unlocked);
    }
}

void CharacterCardView::Activate() {
    _activated = true;
    if (cardButton) cardButton->SetEnabled(false);
    if (selectionFrame) selectionFrame->SetActive(true);
    if (cardCanvas) {
        // The sorting order is set together with the override, which lifts the card out of its
        // parent's order so that its frame is not covered by neighbouring cards.
        cardCanvas->overrideSorting = true;
        cardCanvas->sortingOrder = kSelectedSortingOrder;
    }
}

void CharacterCardView::Deactivate() {
    _activated = false;
    if (cardButton) cardButton->SetEnabled(true);
    if (selectionFrame) selectionFrame->SetActive(false);
    if (cardCanvas) {
        cardCanvas->overrideSorting = false;
        cardCanvas->sortingOrder = 0;
    }
}

bool CharacterCardView::IsFrameShown() const { return selectionFrame && selectionFrame->ActiveSelf(); }

engine::ui::RectTransform* CharacterCardView::Rect() const { return GetComponent<engine::ui::RectTransform>(); }

void CharacterCardView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("cardCanvas", cardCanvas);
    fields.ReadRef("unitPortrait", unitPortrait);
    fields.ReadObject("selectionFrame", selectionFrame);
    fields.ReadRef("infoButton", infoButton);
    fields.ReadRef("useButton", useButton);
    fields.ReadRef("cardButton", cardButton);
    fields.ReadRef("charLevel", charLevel);
    fields.ReadRef("tierProgress", tierProgress);
    fields.ReadRefs("abilities", abilities);
}

}  // namespace game::ui::team
