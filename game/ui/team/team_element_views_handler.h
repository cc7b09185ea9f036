#pragma once
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/signals/connection.h"
#include "game/combat/abilities/view_spawner.h"
#include "game/economy/roster/i_player_team_service.h"

namespace engine::signals {
class SignalBus;
}

namespace game::ui::team {

class ITeamUnitsContent;
class TeamElementView;
struct TeamElementsViewConfig;

// The strip of element badges under the team preview: one badge per element among the active
// team's unlocked abilities, in element order, each counting that element's abilities. Redrawn on
// every show and, while shown, on every team change.
class TeamElementViewsHandler final : public engine::scene::Component {
public:
    using ConstructInject = engine::di::Inject<const TeamElementsViewConfig&, economy::IPlayerTeamService&,
                                               ITeamUnitsContent&, combat::IViewSpawner&, engine::signals::SignalBus*>;
    void Construct(const TeamElementsViewConfig& config, economy::IPlayerTeamService& roster,
                   ITeamUnitsContent& units, combat::IViewSpawner& spawner, engine::signals::SignalBus* bus);

    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    const std::vector<TeamElementView*>& ActiveElements() const { return _activeElements; }

private:
    void Reset();

    const TeamElementsViewConfig* _config = nullptr;
    economy::IPlayerTeamService* _playerTeamService = nullptr;
    ITeamUnitsContent* _unitsConfig = nullptr;
    combat::IViewSpawner* _templatePool = nullptr;
    engine::signals::SignalBus* _signalBus = nullptr;
    std::vector<TeamElementView*> _activeElements;
    engine::signals::Connection _teamChanged;
};

}  // namespace game::ui::team
