/*
 * Rebuilds the strip of element badges from the active team. Refresh returns the current badges,
 * gathers the unlocked elements of each active unit, spawns one badge per distinct element and
 * then counts the abilities into them. Construct has to come before OnEnable, which otherwise
 * neither draws nor subscribes. The badges in _activeElements are on loan from the view pool until
 * Reset gives them back.
 */
#include "game/ui/team/team_element_views_handler.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/signals/signal_bus.h"
#include "game/economy/economy_signals.h"
#include "game/ui/team/i_team_units_content.h"
#include "game/ui/team/log_texts.h"
#include "game/ui/team/team_element_view.h"
#include "game/ui/team/team_elements_view_config.h"

namespace game::ui::team {

void TeamElementViewsHandler::Construct(const TeamElementsViewConfig& config, economy::IPlayerTeamService& roster,
                                        ITeamUnitsContent& units, combat::IViewSpawner& spawner,
                                        engine::signals::SignalBus* bus) {
    _config = &config;
    _playerTeamService = &roster;
    _unitsConfig = &units;
    _templatePool = &spawner;
    _signalBus = bus;
}

void TeamElementViewsHandler::OnEnable() {
    if (!_config) return;
    Refresh();
    if (_signalBus) {
        _teamChanged = _signalBus->Connect<Signals::ActiveUnitTeamChangedSignal>([this] { Refresh(); });
    }
}

// Only the subscription ends here; the badges stay in place until the next Refresh returns them.
void TeamElementViewsHandler::OnDisable() { _teamChanged.Reset(); }

void TeamElementViewsHandler::Reset() {
    for (TeamElementView* badge : _activeElements) {
        badge->Show(0);
        badge->SetCounter(0);
        badge->Despawn();
    }
    _activeElements.clear();
}

void TeamElementViewsHandler::Refresh() {
    Reset();
    if (!_config || !_playerTeamService || !_unitsConfig || !_templatePool) return;
    std::vector<std::vector<combat::ElementType>> perCharacter;
    std::vector<combat::ElementType> distinct;
    for (const auto& unit : _playerTeamService->GetActiveUnits()) {
        if (!unit) continue;
        // Repeats are kept here and dropped only in `distinct`. Units with Fire, Fire and Fire,
        // Water give two badges, Fire at 3 and Water at 1.
        perCharacter.push_back(_unitsConfig->UnlockedElements(unit->Id(), unit->Tier()));
        for (auto e : perCharacter.back()) {
            if (std::find(distinct.begin(), distinct.end(), e) == distinct.end()) distinct.push_back(e);
        }
    }
    // Sets the strip's order, since each badge is added below as the last sibling.
    std::sort(distinct.begin(), distinct.end());
    for (auto element : distinct) {
        const combat::ViewTemplate* source = _config->Find(element);
        if (!source) continue;
        auto* badge = dynamic_cast<TeamElementView*>(_templatePool->Spawn(*source));
        if (!badge) {
            engine::log::Error(log_texts::kElementBadgeNotSpawned, engine::data::EnumToName(element), source->name);
            continue;
        }
        auto& t = badge->Transform();
        t.SetParent(&Transform(), false);
        t.SetAsLastSibling();
        // A pooled badge may carry an old count, and the pass below adds to whatever Counter()
        // holds.
        badge->Show(0);
        _activeElements.push_back(badge);
    }
    for (const auto& elements : perCharacter) {
        for (auto e : elements) {
            auto it = std::find_if(_activeElements.begin(), _activeElements.end(),
                                   [e](const TeamElementView* b) { return b->ElementType() == e; });
            // An element whose badge was not configured or not spawned is left out of the count.
            if (it != _activeElements.end()) (*it)->Show((*it)->Counter() + 1);
        }
    }
}

}  // namespace game::ui::team
