#pragma once
#include <string>

#include "game/economy/views/pooled_view.h"

namespace game::economy {

// A pooled view of one item's icon (a sprite path under the art folder).
class ItemView : public PooledView {
public:
    void SetItemInfo(std::string icon) { _itemIcon = std::move(icon); }
    const std::string& ItemIcon() const { return _itemIcon; }
    void OnDespawned() override {
        _itemIcon.clear();
        PooledView::OnDespawned();
    }

private:
    std::string _itemIcon;
};

}  // namespace game::economy
