/*
 * Turns raw visibility reports into callbacks raised on a change of state, holding them back while
 * focus is away. Reports are stored either way, and SetFocus replays the latest.
 */
#include "game/battle/environment/environment_visible_point.h"

#include "engine/scene/scene_object.h"

namespace game::battle {

void EnvironmentVisiblePoint::ReportVisibility(bool visible) {
    _reported = visible;
    if (_isFocus) Apply(visible);
}

void EnvironmentVisiblePoint::SetFocus(bool focus) {
    _isFocus = focus;
    if (focus) Apply(_reported);
}

void EnvironmentVisiblePoint::Apply(bool visible) {
    // If a point goes out of view and returns while unfocused, the replay finds no change and
    // raises nothing.
    if (visible == _isVisible) return;
    _isVisible = visible;
    if (visible) {
        _onVisible(*this);
    } else {
        _onInvisible(*this);
    }
}

void EnvironmentVisiblePoint::OnEnable() {
    if (auto* reporter = GetComponent<engine::render::VisibilityReporter>()) {
        _reported = reporter->IsVisible();
        _reporterConnection = reporter->VisibilityChanged().Connect([this](bool v) { ReportVisibility(v); });
    }
}

// A hidden point starts unseen next time, like its reporter, so a reused chunk begins clean.
void EnvironmentVisiblePoint::OnDisable() {
    _reporterConnection = {};
    _isVisible = false;
    _reported = false;
}

}  // namespace game::battle
