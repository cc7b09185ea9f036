#pragma once
#include <string>

#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"
#include "game/economy/views/pooled_view.h"

namespace game::economy {

// A pooled view of one item's icon; designer-set "itemIcon" (an Image), optional.
class ItemView final : public engine::scene::Component, public PooledView {
public:
    void SetItemInfo(std::string icon) {
        if (_itemIcon) _itemIcon->sprite = icon;
        _icon = std::move(icon);
    }
    const std::string& ItemIcon() const { return _icon; }
    void OnDespawned() override {
        SetItemInfo({});
        PooledView::OnDespawned();
    }
    void FromJson(engine::scene::FieldReader& fields) override { fields.ReadRef("itemIcon", _itemIcon); }

private:
    engine::render::Image* _itemIcon = nullptr;
    std::string _icon;
};

}  // namespace game::economy
