/*
 * Ties a toggle's logic to its scene components: FromJson must fill in the state and references
 * before Awake uses them to join the group and drive the checkmark.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/field_reader.h"

namespace engine::ui {

void ToggleGroup::FromJson(scene::FieldReader& f) { f.Read("allowSwitchOff", logic.allowSwitchOff); }

void Toggle::Awake() {
    if (_group) logic.SetGroup(&_group->logic);
    auto show = [this](bool on) {
        if (checkmark) checkmark->SetActive(on);
    };
    // onValueChanged fires only on changes, so the loaded state is shown once here.
    show(logic.IsOn());
    _show = logic.onValueChanged.Connect(show);
}

void Toggle::FromJson(scene::FieldReader& f) {
    bool on = false;
    if (f.Read("isOn", on)) logic.SetIsOnWithoutNotify(on);
    bool interactable = true;
    if (f.Read("interactable", interactable)) logic.SetInteractable(interactable);
    f.ReadRef("checkmark", checkmark);
    f.ReadRef("group", _group);
}

}  // namespace engine::ui
