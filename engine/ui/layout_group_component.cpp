/*
 * Loads the settings of the layout groups from their fields. The linear groups share one reader,
 * the grid has its own, and both begin with the common fit flags.
 */
#include "engine/ui/layout_group_component.h"

#include "engine/scene/field_reader.h"
#include "engine/ui/ui_fields.h"

namespace engine::ui {

void LayoutGroup::ReadFitFields(scene::FieldReader& f) {
    f.Read("fitWidth", fitWidth);
    f.Read("fitHeight", fitHeight);
}

void VerticalLayoutGroup::FromJson(scene::FieldReader& f) {
    ReadFitFields(f);
    f.Read("padding", settings.padding);
    f.Read("spacing", settings.spacing);
    f.Read("childAlignment", settings.childAlignment);
    f.Read("controlChildWidth", settings.controlChildWidth);
    f.Read("controlChildHeight", settings.controlChildHeight);
    f.Read("expandWidth", settings.expandWidth);
    f.Read("expandHeight", settings.expandHeight);
    f.Read("reverse", settings.reverse);
}

void HorizontalLayoutGroup::FromJson(scene::FieldReader& f) {
    // Both directions use the same field names, so the vertical reader does the work; it never
    // touches the direction, which is set here.
    VerticalLayoutGroup::FromJson(f);
    settings.vertical = false;
}

void GridLayoutGroup::FromJson(scene::FieldReader& f) {
    ReadFitFields(f);
    f.Read("padding", settings.padding);
    f.Read("cellSize", settings.cellSize);
    f.Read("spacing", settings.spacing);
    f.Read("childAlignment", settings.childAlignment);
    f.Read("fillRowsFirst", settings.fillRowsFirst);
    int columns = 0, rows = 0;
    // The columns field wins when both are given, since rows is read only if that read reports
    // false. With neither, the constraint keeps its value, Flexible by default. A count below 1 is
    // raised to 1 in ComputeGridShape.
    if (f.Read("columns", columns)) {
        settings.constraint = GridConstraint::FixedColumnCount;
        settings.constraintCount = columns;
    } else if (f.Read("rows", rows)) {
        settings.constraint = GridConstraint::FixedRowCount;
        settings.constraintCount = rows;
    }
}

}  // namespace engine::ui
