#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/di/inject.h"
#include "engine/signals/callback.h"
#include "engine/signals/connection.h"
#include "game/economy/character_info_signal.h"
#include "game/economy/economy_signals.h"
#include "game/economy/roster/i_player_team_service.h"
#include "libs/navigation/stack_screen.h"

namespace engine::input {
class InputKeys;
struct KeyPress;
}  // namespace engine::input
namespace engine::loop {
class MainLoop;
}
namespace engine::signals {
class SignalBus;
}
namespace engine::ui {
class RectTransform;
}
namespace game::balance {
class GameBalanceService;
}
namespace game::economy {
class GameProgressService;
}
namespace game::ui {
class Button;
class ITutorialManager;
class PreviewImageRaycaster;
}  // namespace game::ui

namespace game::ui::team {

class CharacterCardPool;
class CharacterCardView;
class ITeamScreenStateManager;
class ITeamUnitsContent;
class TeamCardsHandler;

// The team tab: the active team's preview above a grid of the whole roster. The player selects a
// card, then opens its info or uses it on a preview slot; auto-fill builds the team. The flow is
// the state machine of team_screen_states.h; this class holds what the states act on.
//
// Shown and hidden by the navigator activating and deactivating its object (a reset of the stack
// hides it without a disappear), so Opened and Closed follow OnEnable and OnDisable.
class TeamScreen final : public quillfern::navigation::StackScreen {
public:
    struct Services {
        economy::IPlayerTeamService& playerTeamService;
        const balance::GameBalanceService& gameBalanceService;
        ITeamScreenStateManager& stateManager;
        ITeamUnitsContent& unitsConfig;
        engine::signals::SignalBus& signalBus;
        const economy::GameProgressService& gameProgressService;
        CharacterCardPool& cardPool;
        ITutorialManager* tutorialManager = nullptr;
        engine::loop::MainLoop* loop = nullptr;  // the one-frame-later tutorial tries
        engine::input::InputKeys* keys = nullptr;
    };

    using ConstructInject =
        engine::di::Inject<economy::IPlayerTeamService&, const balance::GameBalanceService&, ITeamScreenStateManager&,
                           ITeamUnitsContent&, engine::signals::SignalBus&, const economy::GameProgressService&,
                           CharacterCardPool&, ITutorialManager*, engine::loop::MainLoop*, engine::input::InputKeys*>;
    void Construct(economy::IPlayerTeamService& roster, const balance::GameBalanceService& balance,
                   ITeamScreenStateManager& states, ITeamUnitsContent& units, engine::signals::SignalBus& bus,
                   const economy::GameProgressService& progress, CharacterCardPool& cards,
                   ITutorialManager* tutorials, engine::loop::MainLoop* loop, engine::input::InputKeys* keys);

    // The screen's keys, while it is shown and on top: arrows move the selection through the grid
    // (a press of the card there), Enter presses the card under the selection, I and U the
    // selected card's info and use, A auto-fill. True when the key was taken.
    static constexpr int kKeysPriority = 10;
    bool OnKey(const engine::input::KeyPress& press);
    ~TeamScreen() override;

    // Its container is going: from now on the screen only drops what it holds.
    void DetachServices();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The handlers the buttons, cards, signals and preview slots reach.
    void AutoFillTeamHandler();
    void SelectedCardInfoClickHandler(CharacterCardView& card);
    void SelectedCardUseClickHandler(CharacterCardView& card);
    void ReinitializeSingle(const Signals::UnitDataUpdateSignal& signal);
    void ReinitializeCards();
    void SetCardsClickListener(bool isSubscribed);
    void DeactivateAllCharacterCards();
    // A tap on a preview slot holding `slotCharacter`; a slot without a character is ignored.
    void PreviewImageClickHanlder(const model::UnitData& slotCharacter);
    void CheckTutorials(CharacterCardView& card);

    // What the states use.
    void SubscribeRosterSignals();
    void BuildCards();
    void SetAutoFillListener(bool isSubscribed);
    void AddSelectedCardHandlers();
    void RemoveSelectedCardHandlers();
    void ClearSelectedCard() { _selectedCard = nullptr; }
    void ReorderCards(const economy::UnitDataList& order);
    void SnapTo(std::size_t index, bool animated, std::function<void()> callback = {});
    // While true, preview slot taps reach PreviewImageClickHanlder.
    void SetPreviewSlotTaps(bool isSubscribed);
    bool IsListeningToSlotTaps() const { return _slotTapsOn; }
    std::size_t IndexOf(const CharacterCardView& card) const;

    CharacterCardView* SelectedCard() const { return _selectedCard; }
    const model::UnitData* PrewiewContainer() const { return _prewiewContainer ? &*_prewiewContainer : nullptr; }
    const std::vector<CharacterCardView*>& Cards() const { return _cards; }
    TeamCardsHandler* CardsHandler() const { return cardsHandler; }
    Button* AutoFillButton() const { return autoFillTeam; }

    // The preview's slot taps are handed over by whoever draws the preview picture.
    using SlotTapHandler = std::function<void(const model::UnitData&)>;
    using SlotTapSource = std::function<engine::signals::Connection(SlotTapHandler)>;
    void SetSlotTapSource(SlotTapSource source) { _slotTapSource = std::move(source); }

    // cardsHandler, autoFillTeam (button), teamAutoFillRoot (the hint's anchor), imageRaycaster
    // (the preview picture; default: the first in the screen).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void CardClickHandler(CharacterCardView& card);
    bool IsOnTop() const;
    bool MoveSelection(int step);
    void ChangeActiveCard(CharacterCardView* card);
    void FireCharacterInfo(Signals::AnalyticSignals::CharacterInfoSignal signal, const CharacterCardView& card);
    // Slot taps come from the preview picture's raycaster when the template has one.
    void ListenToPreviewPicture();
    CharacterCardView* FindCard(std::string_view id) const;
    CharacterCardView& TakeCard(const economy::UnitDataPtr& unit);
    void ShowCard(CharacterCardView& card, const economy::UnitDataPtr& unit, bool first);
    void TryShowCardTutorials();
    void ScheduleCardTutorials();

    TeamCardsHandler* cardsHandler = nullptr;
    Button* autoFillTeam = nullptr;
    engine::ui::RectTransform* teamAutoFillRoot = nullptr;
    PreviewImageRaycaster* imageRaycaster = nullptr;

    std::optional<Services> _services;
    bool _initialized = false;
    bool _opened = false;
    CharacterCardView* _selectedCard = nullptr;
    std::optional<model::UnitData> _prewiewContainer;
    std::vector<CharacterCardView*> _cards;
    std::map<const CharacterCardView*, engine::signals::Token> _cardClickTokens;
    // The screen's info and use handlers on the selected card, while added.
    CharacterCardView* _handlersCard = nullptr;
    engine::signals::Token _infoToken = 0;
    engine::signals::Token _useToken = 0;
    engine::signals::Connection _autoFillConnection;
    engine::signals::Connection _keys;
    engine::signals::Connection _unitUpdated;
    engine::signals::Connection _teamChanged;
    SlotTapSource _slotTapSource;
    engine::signals::Connection _slotTaps;
    bool _slotTapsOn = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game::ui::team
