/*
 * Default life cycle of a screen: appear and disappear finish on the spot, and the active flag
 * gates the data binders that late update runs.
 */
#include "libs/navigation/base_screen.h"

#include "engine/scene/field_reader.h"

namespace quillfern::navigation {

void BaseScreen::OnAppear(Completion onComplete) {
    if (onComplete) onComplete();
}

void BaseScreen::OnDisappear(Completion onComplete) {
    if (onComplete) onComplete();
}

void BaseScreen::OnBecameActive() { _isDataBindersEnabled = true; }

void BaseScreen::OnBecameInactive() { _isDataBindersEnabled = false; }

void BaseScreen::FromJson(engine::scene::FieldReader& fields) { fields.Read("isPoolable", _isPoolable); }

void BaseScreen::LateUpdate(float) {
    // Binders keep their previous value while skipped, so a change made meanwhile is compared on
    // the first late update after reactivation.
    if (!_isDataBindersEnabled) return;
    // By index: a setter may bind more data.
    for (std::size_t i = 0; i < dataBinders.size(); ++i) dataBinders[i]->UpdateBindingData();
}

}  // namespace quillfern::navigation
