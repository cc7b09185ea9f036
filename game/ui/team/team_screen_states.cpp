/*
 * Carries out the team screen's steps by calling into the screen, the roster and the preview. The
 * selected card and the tapped slot are kept on the screen, so a state reads them on entry.
 * Without a screen an entry does nothing, except that CardUseClicked still switches the preview's
 * slots.
 */
#include "game/ui/team/team_screen_states.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "game/ui/team/log_texts.h"
#include "engine/scene/ref.h"
#include "game/ui/team/character_card_view.h"
#include "game/ui/team/team_screen.h"

namespace game::ui::team {

void TeamScreenInitializeState::EnterState() {
    if (!_screen) return;
    _screen->SubscribeRosterSignals();
    _screen->BuildCards();
}

void TeamScreenOpenedState::EnterState() {
    if (!_screen) return;
    if (_preview) _preview->SetTeamPreviewZone();
    _screen->SetAutoFillListener(true);
    _screen->SetCardsClickListener(true);
    _screen->ReinitializeCards();
    _screen->SnapTo(0, false);
}

void TeamScreenClosedState::EnterState() {
    if (!_screen) return;
    if (_preview) _preview->DisablePreviewZone();
    _screen->SetAutoFillListener(false);
    _screen->SetCardsClickListener(false);
    _screen->RemoveSelectedCardHandlers();
    _screen->DeactivateAllCharacterCards();
}

void TeamScreenAutoFillState::EnterState() {
    if (!_screen) return;
    _roster.SetAutoTeam();
    _screen->DeactivateAllCharacterCards();
    _screen->RemoveSelectedCardHandlers();
    _screen->ClearSelectedCard();
    // Read after SetAutoTeam, so the grid gets the order that holds once the team has been filled.
    _screen->ReorderCards(_roster.GetAllUnitsSorted());
}

void TeamScreenCardSelectedState::EnterState() {
    if (!_screen) return;
    // Taken before the deactivation, so the card activated below does not depend on what that call
    // leaves selected.
    CharacterCardView* card = _screen->SelectedCard();
    _screen->DeactivateAllCharacterCards();
    if (!card) return;
    card->Activate();
    _screen->AddSelectedCardHandlers();
    TeamScreen* screen = _screen;
    engine::scene::Ref<CharacterCardView> selected(*card);
    // The scroll is animated, so the callback may run after the selection has moved on; the
    // tutorial check is skipped if the card is gone or another one is selected by then.
    _screen->SnapTo(_screen->IndexOf(*card), true, [screen, selected] {
        if (CharacterCardView* c = selected.Get(); c && screen->SelectedCard() == c) screen->CheckTutorials(*c);
    });
}

// Re-entering this state runs this first, so the old handlers are dropped before new ones are
// added.
void TeamScreenCardSelectedState::ExitState() {
    if (_screen) _screen->RemoveSelectedCardHandlers();
}

void TeamScreenCardInfoClicked::EnterState() {
    if (!_screen) return;
    CharacterCardView* card = _screen->SelectedCard();
    if (card && card->UnitData()) {
        if (_opener) _opener->OpenCharacterInfo(card->UnitData());
        else engine::log::Warning(log_texts::kNoCharacterInfo, card->UnitData()->Id());
    }
    _screen->RemoveSelectedCardHandlers();
    _screen->DeactivateAllCharacterCards();
}

void TeamScreenCardUseClicked::EnterState() {
    if (_preview) _preview->SetPreviewSlotsActivity(true);
    if (_screen) _screen->SetPreviewSlotTaps(true);
}

void TeamScreenCardUseClicked::ExitState() {
    if (_preview) _preview->SetPreviewSlotsActivity(false);
    if (_screen) _screen->SetPreviewSlotTaps(false);
}

void TeamScreenPreviewImageClickState::EnterState() {
    if (!_screen) return;
    if (_tutorials) _tutorials->TrySaveTutorialPart(TutorialType::NewCharacter, 4);
    CharacterCardView* card = _screen->SelectedCard();
    const model::UnitData* slot = _screen->PrewiewContainer();
    // Needs a selected card with data and a tapped slot; if one is missing the team stays as it
    // was, but the cards are still deactivated.
    if (card && card->UnitData() && slot) _roster.ReplaceUnitInActiveTeam(*slot, *card->UnitData());
    _screen->DeactivateAllCharacterCards();
}

}  // namespace game::ui::team
