#pragma once
#include "engine/scene/component.h"
#include "engine/ui/layout_group.h"

namespace engine::ui {

class RectTransform;

// Places the object's active children (rows, columns or a grid) during the interface pass, and
// with fitContent sizes the object to hold them (a scroll view's content).
class LayoutGroup : public scene::Component {
public:
    bool fitWidth = false;
    bool fitHeight = false;
    // The container size the children need.
    virtual Vec2 PreferredSize(const std::vector<Vec2>& childSizes, Vec2 containerSize) const = 0;
    virtual std::vector<Rect> Arrange(const Rect& container, const std::vector<Vec2>& childSizes) const = 0;

protected:
    void ReadFitFields(scene::FieldReader& fields);
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    LinearLayoutSettings settings;
    VerticalLayoutGroup() { settings.vertical = true; }
    Vec2 PreferredSize(const std::vector<Vec2>& sizes, Vec2) const override { return LinearPreferredSize(sizes, settings); }
    std::vector<Rect> Arrange(const Rect& c, const std::vector<Vec2>& sizes) const override { return ArrangeLinear(c, sizes, settings); }
    void FromJson(scene::FieldReader& fields) override;
};

class HorizontalLayoutGroup : public VerticalLayoutGroup {
public:
    HorizontalLayoutGroup() { settings.vertical = false; }
    void FromJson(scene::FieldReader& fields) override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    GridLayoutSettings settings;
    Vec2 PreferredSize(const std::vector<Vec2>& sizes, Vec2 container) const override {
        return GridPreferredSize(static_cast<int>(sizes.size()), container, settings);
    }
    std::vector<Rect> Arrange(const Rect& c, const std::vector<Vec2>& sizes) const override {
        return ArrangeGrid(c, static_cast<int>(sizes.size()), settings);
    }
    void FromJson(scene::FieldReader& fields) override;
};

}  // namespace engine::ui
