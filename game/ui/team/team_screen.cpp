/*
 * Runs the team screen: it owns the list of cards and the selection, and turns clicks, keys and
 * preview taps into state changes on the state manager. Awake hands the screen to the manager
 * before the first state; OnEnable and OnDisable then enter Opened and Closed in pairs, guarded by
 * _opened. Roster signals refresh, add and reorder cards in place. _services is empty before
 * Construct and after DetachServices, so entry points test it first. The _alive flag turns false
 * when the screen is detached or destroyed, which stops a tutorial step still waiting for its
 * frame.
 */
#include "game/ui/team/team_screen.h"

#include <algorithm>

#include "engine/input/input_keys.h"
#include "engine/loop/main_loop.h"
#include "engine/log/log.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/signals/signal_bus.h"
#include "engine/tasks/task.h"
#include "engine/ui/rect_transform.h"
#include "game/balance/game_balance_service.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/roster/upgrade_rules.h"
#include "game/ui/button.h"
#include "game/ui/preview/character_preview_container.h"
#include "game/ui/preview/preview_image_raycaster.h"
#include "game/ui/team/character_card_pool.h"
#include "game/ui/team/character_card_view.h"
#include "game/ui/team/i_team_units_content.h"
#include "game/ui/team/team_cards_handler.h"
#include "game/ui/team/team_screen_state_manager.h"
#include "game/ui/tutorials/i_tutorial_manager.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui::team {

namespace {

using State = TeamScreenStateType;

// The fourth card anchors the new-character hint: with fewer, that hint is not tried.
constexpr std::size_t kNewCharacterCard = 3;

// The step captures the raw screen pointer, so the flag is tested after the wait and not before. A
// failed lock means the screen's flag is gone; a false flag means the screen was detached or
// destroyed.
engine::tasks::Task<void> AfterOneFrame(engine::tasks::Scheduler& scheduler, std::weak_ptr<bool> alive,
                                        std::function<void()> step) {
    co_await scheduler.NextFrame();
    if (auto a = alive.lock(); a && *a) step();
}

}  // namespace

void TeamScreen::Construct(economy::IPlayerTeamService& roster, const balance::GameBalanceService& balance,
                           ITeamScreenStateManager& states, ITeamUnitsContent& units, engine::signals::SignalBus& bus,
                           const economy::GameProgressService& progress, CharacterCardPool& cards,
                           ITutorialManager* tutorials, engine::loop::MainLoop* loop, engine::input::InputKeys* keys) {
    // Tutorials, loop and keys may be null, and each use tests for that; the other services are
    // required.
    _services.emplace(Services{roster, balance, states, units, bus, progress, cards, tutorials, loop, keys});
}

// Covers a screen that is destroyed without OnDestroy having run.
TeamScreen::~TeamScreen() { *_alive = false; }

// Drops every listener before the services they lead to. Clearing _opened as well makes a later
// OnDisable return without a state change.
void TeamScreen::DetachServices() {
    SetPreviewSlotTaps(false);
    _autoFillConnection.Reset();
    _keys.Reset();
    _unitUpdated.Reset();
    _teamChanged.Reset();
    *_alive = false;
    _opened = false;
    _services.reset();
}

void TeamScreen::Awake() {
    // Without services _initialized stays false, which keeps OnEnable idle too.
    if (!_services || _initialized) return;
    // Done before the first state change, so SetPreviewSlotTaps already has its source when a
    // state runs.
    ListenToPreviewPicture();
    _initialized = true;
    _services->stateManager.HandleScreen(*this);
    _services->stateManager.ChangeState(State::Initialize);
}

void TeamScreen::OnEnable() {
    if (!_initialized || _opened || !_services) return;
    _opened = true;
    _services->stateManager.ChangeState(State::Opened);
    if (_services->keys) {
        _keys = _services->keys->Subscribe(kKeysPriority, [this](engine::input::KeyPress k) { return OnKey(k); });
    }
}

void TeamScreen::OnDisable() {
    if (!_opened || !_services) return;
    _opened = false;
    // Keys go before the Closed state is entered, so no key press can reach a screen that is
    // closing.
    _keys.Reset();
    _services->stateManager.ChangeState(State::Closed);
    if (_services->tutorialManager) _services->tutorialManager->HideTutorialPart();
}

void TeamScreen::OnDestroy() {
    *_alive = false;
    _keys.Reset();
    SetPreviewSlotTaps(false);
    _autoFillConnection.Reset();
    _unitUpdated.Reset();
    _teamChanged.Reset();
}

void TeamScreen::SubscribeRosterSignals() {
    if (!_services) return;
    // Connections, so that a released screen leaves no handler on the bus.
    _unitUpdated = _services->signalBus.Connect<Signals::UnitDataUpdateSignal>(
        [this](const Signals::UnitDataUpdateSignal& s) { ReinitializeSingle(s); });
    // A unit update redraws one card, while a team change can alter the sorted order and so goes
    // through all of them.
    _teamChanged = _services->signalBus.Connect<Signals::ActiveUnitTeamChangedSignal>([this] { ReinitializeCards(); });
}

void TeamScreen::BuildCards() {
    if (!_services) return;
    for (const auto& unit : _services->playerTeamService.GetAllUnitsSorted()) {
        // Characters that already have a card are skipped, so a second call adds only the missing
        // ones.
        if (unit && !FindCard(unit->Id())) _cards.push_back(&TakeCard(unit));
    }
}

// Needs _services and a non-null unit; both callers check them first. Without a grid the card is
// parented to the screen itself.
CharacterCardView& TeamScreen::TakeCard(const economy::UnitDataPtr& unit) {
    engine::scene::Transform* root = cardsHandler && cardsHandler->CardsRoot() ? &cardsHandler->CardsRoot()->Transform()
                                                                               : &Transform();
    CharacterCardView& card = _services->cardPool.GetPoolObject(unit->Id(), root);
    ShowCard(card, unit, true);
    return card;
}

void TeamScreen::ShowCard(CharacterCardView& card, const economy::UnitDataPtr& unit, bool first) {
    auto& units = _services->unitsConfig;
    const auto elements = units.UnlockedElements(unit->Id(), unit->Tier());
    const std::int32_t cardToTierUp = _services->gameBalanceService.GetCharacterNextTierCost(unit->Tier());
    // The portrait and the top tier are handed over only the first time; later refreshes pass just
    // the unit, its elements and the next tier's cost.
    if (first) {
        card.Initialize(unit, elements, units.Portrait(unit->Id()), cardToTierUp,
                        _services->gameBalanceService.GetCharacterMaximumTier());
    } else {
        card.RefreshInfo(unit, elements, cardToTierUp);
    }
}

CharacterCardView* TeamScreen::FindCard(std::string_view id) const {
    auto it = std::find_if(_cards.begin(), _cards.end(),
                           [id](const CharacterCardView* c) { return c->UnitData() && c->UnitData()->Id() == id; });
    return it == _cards.end() ? nullptr : *it;
}

// A card that is not in the list gives _cards.size(), which is not a valid index.
std::size_t TeamScreen::IndexOf(const CharacterCardView& card) const {
    auto it = std::find(_cards.begin(), _cards.end(), &card);
    return static_cast<std::size_t>(it - _cards.begin());
}

void TeamScreen::SetAutoFillListener(bool isSubscribed) {
    // Dropping the old connection first means that repeated calls leave one listener on the
    // button, not several.
    _autoFillConnection.Reset();
    if (isSubscribed && autoFillTeam) _autoFillConnection = autoFillTeam->ConnectClick([this] { AutoFillTeamHandler(); });
}

void TeamScreen::SetCardsClickListener(bool isSubscribed) {
    if (!isSubscribed) {
        for (auto& [card, token] : _cardClickTokens) {
            // The stored pointer is only a key here: the card is called only if it is still in
            // _cards.
            auto it = std::find(_cards.begin(), _cards.end(), card);
            if (it != _cards.end()) (*it)->RemoveOnCardClick(token);
        }
        _cardClickTokens.clear();
        return;
    }
    for (CharacterCardView* card : _cards) {
        // One token per card, so calling this again with true hooks up only new cards.
        // ReinitializeCards relies on that.
        if (_cardClickTokens.count(card)) continue;
        _cardClickTokens[card] = card->AddOnCardClick([this](CharacterCardView& c) { CardClickHandler(c); });
    }
}

void TeamScreen::AddSelectedCardHandlers() {
    // _handlersCard is the card that carries the two tokens, which may differ from the selected
    // one. Calling this twice for the same card adds nothing.
    if (!_selectedCard || _handlersCard == _selectedCard) return;
    RemoveSelectedCardHandlers();
    _handlersCard = _selectedCard;
    _infoToken = _selectedCard->AddOnInfoButtonClick([this](CharacterCardView& c) { SelectedCardInfoClickHandler(c); });
    _useToken = _selectedCard->AddOnUseButtonClick([this](CharacterCardView& c) { SelectedCardUseClickHandler(c); });
}

void TeamScreen::RemoveSelectedCardHandlers() {
    if (!_handlersCard) return;
    _handlersCard->RemoveOnInfoButtonClick(_infoToken);
    _handlersCard->RemoveOnUseButtonClick(_useToken);
    _handlersCard = nullptr;
}

void TeamScreen::DeactivateAllCharacterCards() {
    for (CharacterCardView* card : _cards) card->Deactivate();
}

void TeamScreen::ChangeActiveCard(CharacterCardView* card) {
    // Only takes the old card's handlers off; the new card gets its own when
    // AddSelectedCardHandlers is called.
    RemoveSelectedCardHandlers();
    _selectedCard = card;
}

void TeamScreen::CardClickHandler(CharacterCardView& card) {
    if (!_services) return;
    // The selection moves before the state change, so the CardSelected state already finds the new
    // card.
    ChangeActiveCard(&card);
    _services->stateManager.ChangeState(State::CardSelected);
    Signals::AnalyticSignals::CharacterInfoSignal signal;
    signal.characterClicked = true;
    FireCharacterInfo(std::move(signal), card);
}

void TeamScreen::SelectedCardInfoClickHandler(CharacterCardView& card) {
    if (!_services) return;
    if (auto* t = _services->tutorialManager) {
        // CheckTutorials points step 3 of both parts at the info button, so pressing that button
        // is what completes the step.
        t->HideTutorialPart();
        t->TrySaveTutorialPart(TutorialType::Update, 3);
        t->TrySaveTutorialPart(TutorialType::TierUp, 3);
    }
    _services->stateManager.ChangeState(State::CardInfoClicked);
    Signals::AnalyticSignals::CharacterInfoSignal signal;
    signal.characterUpgradeClicked = true;
    FireCharacterInfo(std::move(signal), card);
}

void TeamScreen::SelectedCardUseClickHandler(CharacterCardView& card) {
    if (!_services) return;
    if (auto* t = _services->tutorialManager) {
        t->HideTutorialPart();
        // Step 3 was the use button; the hint now moves on to step 4 at the auto-fill area.
        t->TrySaveTutorialPart(TutorialType::NewCharacter, 3);
        t->TryShowTutorialPart(TutorialType::NewCharacter, 4, teamAutoFillRoot);
    }
    _services->stateManager.ChangeState(State::CardUseClicked);
    Signals::AnalyticSignals::CharacterInfoSignal signal;
    signal.useClick = true;
    FireCharacterInfo(std::move(signal), card);
}

// The caller sets which click it was; the unit, level and wave are filled in here for all of them.
// The caller must have checked _services.
void TeamScreen::FireCharacterInfo(Signals::AnalyticSignals::CharacterInfoSignal signal, const CharacterCardView& card) {
    signal.unitData = card.UnitData();
    signal.level = _services->gameProgressService.GetActualLevel();
    signal.wave = _services->gameProgressService.GetActualStageByLevel();
    _services->signalBus.Fire(signal);
}

void TeamScreen::AutoFillTeamHandler() {
    if (_services) _services->stateManager.ChangeState(State::AutoFillTeam);
}

void TeamScreen::PreviewImageClickHanlder(const model::UnitData& slotCharacter) {
    // An empty slot has nobody to swap with.
    if (!_services || slotCharacter.Id().empty()) return;
    // Stored before the state change, so the state finds the tapped character.
    _prewiewContainer = slotCharacter;
    _services->stateManager.ChangeState(State::PreviewImageClick);
}

void TeamScreen::ListenToPreviewPicture() {
    if (_slotTapSource) return;
    // The picture set in the fields wins; a search among the children is the fallback.
    PreviewImageRaycaster* picture = imageRaycaster ? imageRaycaster : GetComponentInChildren<PreviewImageRaycaster>(true);
    if (!picture) return;
    // The picture may be destroyed before the screen, so both the subscribing and the
    // unsubscribing lambda look it up again through the reference.
    engine::scene::Ref<PreviewImageRaycaster> ref(*picture);
    _slotTapSource = [this, ref](SlotTapHandler handler) {
        if (PreviewImageRaycaster* r = ref.Get()) {
            r->AddOnPreviewContainerClick(this, [handler](CharacterPreviewContainer& slot) {
                if (slot.UnitData()) handler(*slot.UnitData());
            });
        }
        // Resetting this connection is what removes the listener, which is registered under the
        // screen's pointer.
        return engine::signals::Connection([this, ref] {
            if (PreviewImageRaycaster* r = ref.Get()) r->RemoveOnPreviewContainerClick(this);
        });
    };
}

void TeamScreen::SetPreviewSlotTaps(bool isSubscribed) {
    _slotTapsOn = isSubscribed;
    // The old connection goes first: removal is keyed by the screen, so dropping it after adding
    // the new listener could take the new one with it.
    _slotTaps.Reset();
    if (isSubscribed && _slotTapSource) {
        _slotTaps = _slotTapSource([this](const model::UnitData& slot) { PreviewImageClickHanlder(slot); });
    }
}

void TeamScreen::ReinitializeSingle(const Signals::UnitDataUpdateSignal& signal) {
    if (!_services) return;
    if (!signal.updatedUnit) return;
    // A character without a card is ignored here; its card is made in ReinitializeCards.
    if (CharacterCardView* card = FindCard(signal.updatedUnit->Id())) ShowCard(*card, signal.updatedUnit, false);
}

// Listed characters come first in the given order. Cards for characters 1, 2, 3, 4 with the order
// 3, 1 end up as 3, 1, 2, 4.
void TeamScreen::ReorderCards(const economy::UnitDataList& order) {
    std::vector<CharacterCardView*> sorted;
    sorted.reserve(_cards.size());
    for (const auto& unit : order) {
        if (!unit) continue;
        if (CharacterCardView* card = FindCard(unit->Id())) sorted.push_back(card);
    }
    // Cards of characters no longer listed keep their places after the listed ones.
    for (CharacterCardView* card : _cards) {
        if (std::find(sorted.begin(), sorted.end(), card) == sorted.end()) sorted.push_back(card);
    }
    _cards = std::move(sorted);
    // Keeps a card's index in _cards equal to its place under the parent, which arrow-key movement
    // and scrolling by index depend on.
    for (std::size_t i = 0; i < _cards.size(); ++i) _cards[i]->Transform().SetSiblingIndex(i);
}

void TeamScreen::ReinitializeCards() {
    if (!_services) return;
    const auto all = _services->playerTeamService.GetAllUnitsSorted();
    // A character that joined after the cards were made (a card reward) gets its card now.
    bool added = false;
    for (const auto& unit : all) {
        if (unit && !FindCard(unit->Id())) {
            _cards.push_back(&TakeCard(unit));
            added = true;
        }
    }
    // Only the cards just added get a listener, as the others already hold a token.
    if (added && _opened) SetCardsClickListener(true);
    ReorderCards(all);
    // Pairing cards and units by index relies on the reorder just above having used the same list.
    for (std::size_t i = 0; i < all.size() && i < _cards.size(); ++i) ShowCard(*_cards[i], all[i], false);
    ScheduleCardTutorials();
}

void TeamScreen::ScheduleCardTutorials() {
    if (!_services->tutorialManager) return;
    // Without a loop there is no frame to wait for, so the hints are tried at once.
    if (!_services->loop) {
        TryShowCardTutorials();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    _services->loop->Tasks().Run(AfterOneFrame(_services->loop->Tasks(), alive, [this] { TryShowCardTutorials(); }));
}

void TeamScreen::TryShowCardTutorials() {
    if (!_services) return;
    ITutorialManager* t = _services->tutorialManager;
    if (!t || _cards.empty()) return;
    t->TryShowTutorialPart(TutorialType::Update, 2, _cards.front()->Rect());
    if (_cards.size() > kNewCharacterCard) {
        t->TryShowTutorialPart(TutorialType::NewCharacter, 2, _cards[kNewCharacterCard]->Rect());
    }
    for (CharacterCardView* card : _cards) {
        // Only a character that can really tier up is pointed at.
        if (!card->UnitData() || !economy::IsTierUpOffered(_services->gameBalanceService, *card->UnitData())) continue;
        // Stops at the first card whose hint is shown, so at most one card is pointed at for a
        // tier-up.
        if (t->TryShowTutorialPart(TutorialType::TierUp, 2, card->Rect())) break;
        t->HideTutorialPart();
    }
}

// Moves each of the three parts from the card to its buttons: step 2 is saved, then step 3 is
// offered at the info button or, for a new character, the use button. A missing button passes a
// null target.
void TeamScreen::CheckTutorials(CharacterCardView& card) {
    ITutorialManager* t = _services ? _services->tutorialManager : nullptr;
    if (!t) return;
    auto* info = card.InfoButton() ? card.InfoButton()->GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* use = card.UseButton() ? card.UseButton()->GetComponent<engine::ui::RectTransform>() : nullptr;
    t->TrySaveTutorialPart(TutorialType::Update, 2);
    t->TryShowTutorialPart(TutorialType::Update, 3, info);
    t->TrySaveTutorialPart(TutorialType::NewCharacter, 2);
    t->TryShowTutorialPart(TutorialType::NewCharacter, 3, use);
    t->TrySaveTutorialPart(TutorialType::TierUp, 2);
    t->TryShowTutorialPart(TutorialType::TierUp, 3, info);
}

bool TeamScreen::IsOnTop() const {
    const auto* navigator = Navigator();
    // A screen without a navigator counts as being on top, so its keys still work.
    return !navigator || navigator->IsTop(*this);
}

bool TeamScreen::MoveSelection(int step) {
    if (_cards.empty()) return false;
    const int last = static_cast<int>(_cards.size()) - 1;
    const int from = _selectedCard ? static_cast<int>(IndexOf(*_selectedCard)) : -1;
    // With nothing selected, whatever the step, the first card is taken. Otherwise the target is
    // clamped: with 10 cards in 4 columns, Down from index 7 aims at 11 and lands on 9.
    const int to = from < 0 ? 0 : std::clamp(from + step, 0, last);
    // At an edge the key still counts as handled, but the card is not pressed again.
    if (from == to) return true;
    // Goes through the card's own press, so keys and clicks share CardClickHandler and its
    // analytics signal.
    _cards[static_cast<std::size_t>(to)]->PressCard();
    return true;
}

bool TeamScreen::OnKey(const engine::input::KeyPress& press) {
    // Returning false leaves the key unhandled, so a covered or closed screen does not swallow it.
    if (!_services || !_opened || !IsOnTop()) return false;
    using engine::input::Key;
    const int columns = cardsHandler ? cardsHandler->Columns() : 1;
    switch (press.key) {
        case Key::Left: return MoveSelection(-1);
        case Key::Right: return MoveSelection(1);
        case Key::Up: return MoveSelection(-columns);
        case Key::Down: return MoveSelection(columns);
        case Key::Enter:
            // A selected card that is no longer activated is pressed again to bring its frame
            // back.
            if (_selectedCard && !_selectedCard->IsActivated()) {
                _selectedCard->PressCard();
                return true;
            }
            // An active selection swallows Enter without doing anything; with no selection, a step
            // of 0 picks the first card.
            return _selectedCard ? true : MoveSelection(0);
        case Key::I:
            // Holding the key must not press the button again and again. The arrows have no such
            // test, so holding one keeps moving the selection.
            if (press.repeat || !_selectedCard) return false;
            _selectedCard->PressInfo();
            return true;
        case Key::U:
            if (press.repeat || !_selectedCard) return false;
            _selectedCard->PressUse();
            return true;
        case Key::A:
            if (press.repeat) return false;
            AutoFillTeamHandler();
            return true;
        default: return false;
    }
}

void TeamScreen::SnapTo(std::size_t index, bool animated, std::function<void()> callback) {
    if (cardsHandler) {
        cardsHandler->SnapTo(index, animated, std::move(callback));
    } else if (callback) {
        // There is nothing to scroll, but a caller waiting for the arrival still has to go on.
        callback();
    }
}

void TeamScreen::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("cardsHandler", cardsHandler);
    fields.ReadRef("autoFillTeam", autoFillTeam);
    fields.ReadRef("teamAutoFillRoot", teamAutoFillRoot);
    fields.ReadRef("imageRaycaster", imageRaycaster);
    StackScreen::FromJson(fields);
}

}  // namespace game::ui::team
