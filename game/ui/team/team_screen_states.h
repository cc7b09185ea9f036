#pragma once
#include "engine/di/inject.h"
#include "game/economy/roster/i_player_team_service.h"
#include "game/ui/preview/i_preview_service.h"
#include "game/ui/team/i_character_info_opener.h"
#include "game/ui/team/i_team_screen_state.h"
#include "game/ui/tutorials/i_tutorial_manager.h"

// The team screen's flow. Each state acts on the screen it was handed; what a state does on
// entering (and, where it says so, on leaving):
//
//   Initialize         roster signals subscribed; one card per character, in sorted order
//   Opened             team preview shown; auto-fill and card clicks listened to; cards refreshed;
//                      the grid at the top
//   Closed             preview off; auto-fill and card clicks dropped; no card selected
//   AutoFillTeam       the roster fills the team; no card selected; grid in the new order
//   CardSelected       the pressed card alone shows its frame and buttons; scrolled into view,
//                      then the tutorial check             | leaving: its buttons dropped
//   CardInfoClicked    the info window opens on the card's character; no card selected
//   CardUseClicked     the preview's slots glow and take taps | leaving: they stop
//   PreviewImageClick  the selected character takes the tapped slot; no card selected
namespace game::ui::team {

class TeamScreenStateBase : public ITeamScreenState {
public:
    void Handle(TeamScreen& screen) override { _screen = &screen; }
    void EnterState() override {}
    void ExitState() override {}

protected:
    TeamScreen* _screen = nullptr;
};

class TeamScreenInitializeState final : public TeamScreenStateBase {
public:
    void EnterState() override;
};

class TeamScreenOpenedState final : public TeamScreenStateBase {
public:
    using Inject = engine::di::Inject<IPreviewService*>;
    explicit TeamScreenOpenedState(IPreviewService* preview) : _preview(preview) {}
    void EnterState() override;

private:
    IPreviewService* _preview;
};

class TeamScreenClosedState final : public TeamScreenStateBase {
public:
    using Inject = engine::di::Inject<IPreviewService*>;
    explicit TeamScreenClosedState(IPreviewService* preview) : _preview(preview) {}
    void EnterState() override;

private:
    IPreviewService* _preview;
};

class TeamScreenAutoFillState final : public TeamScreenStateBase {
public:
    using Inject = engine::di::Inject<economy::IPlayerTeamService&>;
    explicit TeamScreenAutoFillState(economy::IPlayerTeamService& roster) : _roster(roster) {}
    void EnterState() override;

private:
    economy::IPlayerTeamService& _roster;
};

class TeamScreenCardSelectedState final : public TeamScreenStateBase {
public:
    void EnterState() override;
    void ExitState() override;
};

class TeamScreenCardInfoClicked final : public TeamScreenStateBase {
public:
    using Inject = engine::di::Inject<ICharacterInfoOpener*>;
    explicit TeamScreenCardInfoClicked(ICharacterInfoOpener* opener) : _opener(opener) {}
    void EnterState() override;

private:
    ICharacterInfoOpener* _opener;
};

class TeamScreenCardUseClicked final : public TeamScreenStateBase {
public:
    using Inject = engine::di::Inject<IPreviewService*>;
    explicit TeamScreenCardUseClicked(IPreviewService* preview) : _preview(preview) {}
    void EnterState() override;
    void ExitState() override;

private:
    IPreviewService* _preview;
};

class TeamScreenPreviewImageClickState final : public TeamScreenStateBase {
public:
    using Inject = engine::di::Inject<economy::IPlayerTeamService&, ITutorialManager*>;
    TeamScreenPreviewImageClickState(economy::IPlayerTeamService& roster, ITutorialManager* tutorials)
        : _roster(roster), _tutorials(tutorials) {}
    void EnterState() override;

private:
    economy::IPlayerTeamService& _roster;
    ITutorialManager* _tutorials;
};

}  // namespace game::ui::team
