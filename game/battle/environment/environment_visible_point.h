#pragma once
#include "engine/render/visibility.h"
#include "engine/scene/component.h"
#include "engine/signals/callback.h"
#include "engine/signals/connection.h"

namespace game::battle {

// A point of a chunk that follows the engine's visibility reports for its bounds (a
// VisibilityReporter on the same object). Reports that arrive while the game has no focus are
// ignored, so a backgrounded game leaves the strip alone; regaining focus takes the latest report
// at once, so a chunk that left the view meanwhile is still recycled.
class EnvironmentVisiblePoint : public engine::scene::Component {
public:
    bool IsVisible() const { return _isVisible; }
    bool IsFocus() const { return _isFocus; }
    engine::signals::Callback<EnvironmentVisiblePoint&>& OnVisibleCallback() { return _onVisible; }
    engine::signals::Callback<EnvironmentVisiblePoint&>& OnInvisibleCallback() { return _onInvisible; }

    // A report: visible to some camera, or to none.
    void ReportVisibility(bool visible);
    void SetFocus(bool focus);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(bool visible);

    bool _isVisible = false;
    bool _isFocus = true;
    bool _reported = false;  // the latest report, heard or not
    engine::signals::Callback<EnvironmentVisiblePoint&> _onVisible;
    engine::signals::Callback<EnvironmentVisiblePoint&> _onInvisible;
    engine::signals::Connection _reporterConnection;
};

}  // namespace game::battle
