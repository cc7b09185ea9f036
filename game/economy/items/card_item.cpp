/*
 * Grants cards by adding the amount to the unit's count in the roster service; without a roster it
 * warns and still answers true.
 */
#include "game/economy/items/card_item.h"

#include "engine/log/log.h"
#include "game/economy/log_texts.h"
#include "game/economy/roster/i_player_team_service.h"

namespace game::economy {

bool CardItem::Receive(int amount) {
    if (!_playerTeamService) {
        engine::log::Warning(log_texts::kCardWithoutRoster, Id());
        return true;
    }
    _playerTeamService->AddUnitCardsAmount(_unitId, amount);
    return true;
}

}  // namespace game::economy
