/*
 * Looks the id up through GetItem and lets the found item grant itself, so the result is the
 * item's own answer.
 */
#include "game/economy/items/items_service.h"

#include "engine/log/log.h"
#include "game/economy/log_texts.h"

namespace game::economy {

bool ItemsService::RecieveItem(std::string_view id) {
    Item* item = GetItem(id);
    if (!item) {
        engine::log::Warning(log_texts::kUnknownItem, id);
        return false;
    }
    return item->Receive();
}

}  // namespace game::economy
