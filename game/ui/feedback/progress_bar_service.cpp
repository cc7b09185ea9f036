/*
 * Keeps one pooled health bar per unit, with a map from unit to slot index. Creating or updating a
 * bar sets only its target; Tick moves the shown value towards it, and FollowUnits updates the
 * anchors from the camera. Removal returns the slot to the free list, so the map and the inUse
 * flags must change together.
 */
#include "game/ui/feedback/progress_bar_service.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/ui/feedback/log_texts.h"

namespace game::ui::feedback {

ProgressBarService::ProgressBarService(const ProgressBarsConfig& config, float fillDamping)
    : _config(config), _fillDamping(fillDamping) {}

bool ProgressBarService::CreateProgressBar(UnitKey unit, ProgressBarType type, const BarUnitInfo& info, bool isBoss,
                                           const engine::scene::Transform* point) {
    const ProgressBarData* data = _config.Find(type);
    if (!data) return false;
    // Done after the type lookup, so a type without an entry leaves the unit's present bar alone.
    // A second create replaces the bar instead of leaking its slot.
    RemoveProgressBar(unit);
    std::size_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = _bars.size();
        _bars.emplace_back();
    }
    ProgressBarState& bar = _bars[index];
    bar.type = type;
    bar.data = data;
    bar.fillDamping = _fillDamping;
    bar.level = info.level;
    bar.maxValue = info.maxHealth;
    // Starts full and slides down: a unit at 50 of 100 health first shows 100, then eases to the
    // target of 50.
    bar.value = info.maxHealth;
    bar.label = info.name;
    bar.crownShown = isBoss && data->crown;
    bar.inUse = true;
    bar.anchor = engine::render::WorldAnchor{point};
    SetProgress(bar, info.health);
    _unitProgressBars[unit] = index;
    return true;
}

// Leaves value alone, so the fill moves over the next ticks while the label switches at once, off
// at zero or below.
void ProgressBarService::SetProgress(ProgressBarState& bar, float progress) {
    bar.target = progress;
    bar.labelActive = progress > 0.0f;
}

void ProgressBarService::Release(std::size_t index) {
    ProgressBarState& bar = _bars[index];
    // What a bar looks like back in the pool.
    bar.target = 0.0f;
    bar.value = 1.0f;
    bar.crownShown = false;
    bar.inUse = false;
    bar.anchor = {};  // nothing of the unit kept past its despawn
    _free.push_back(index);
}

void ProgressBarService::RemoveProgressBar(UnitKey unit) {
    auto it = _unitProgressBars.find(unit);
    if (it == _unitProgressBars.end()) return;
    // Must precede the erase, which invalidates the iterator that holds the index.
    Release(it->second);
    _unitProgressBars.erase(it);
}

void ProgressBarService::SetUnitProgress(UnitKey unit, std::string_view unitName, float progress, int level) {
    auto it = _unitProgressBars.find(unit);
    if (it == _unitProgressBars.end()) {
        engine::log::Warning(log_texts::kProgressBarMissing, unitName);
        return;
    }
    ProgressBarState& bar = _bars[it->second];
    SetProgress(bar, progress);
    bar.level = level;
}

bool ProgressBarService::ContainUnitProgressBar(UnitKey unit) const { return _unitProgressBars.contains(unit); }

void ProgressBarService::DespawnAll() {
    // Release does not touch the map, so looping over it here is valid; the entries go in one
    // clear afterwards.
    for (const auto& [unit, index] : _unitProgressBars) Release(index);
    _unitProgressBars.clear();
}

void ProgressBarService::Tick(float deltaSeconds) {
    for (auto& bar : _bars) {
        if (!bar.inUse) continue;
        // Damping 5 and a 0.1 s step close half the gap: 100 towards 50 becomes 75. The clamp
        // keeps a long frame from overshooting.
        bar.value += (bar.target - bar.value) * std::clamp(bar.fillDamping * deltaSeconds, 0.0f, 1.0f);
    }
}

void ProgressBarService::FollowUnits(const engine::render::CameraView& camera) {
    for (auto& bar : _bars)
        if (bar.inUse) bar.anchor.Update(camera);
}

// The pointer is to a pool slot, which may serve another unit once this bar is removed, so it
// should not be kept.
const ProgressBarState* ProgressBarService::Find(UnitKey unit) const {
    auto it = _unitProgressBars.find(unit);
    return it == _unitProgressBars.end() ? nullptr : &_bars[it->second];
}

}  // namespace game::ui::feedback
