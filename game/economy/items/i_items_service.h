#pragma once
#include <string_view>

#include "game/economy/items/item.h"

namespace game::economy {

class IItemsService {
public:
    virtual ~IItemsService() = default;

    // Null for an id the items configuration does not know.
    virtual Item* GetItem(std::string_view id) const = 0;
    // The item if it is of kind M, else null.
    template <class M>
    M* GetItem(std::string_view id) const {
        return dynamic_cast<M*>(GetItem(id));
    }
    // Grants the item once; false (and a warning) for an unknown id.
    virtual bool RecieveItem(std::string_view id) = 0;
};

}  // namespace game::economy
