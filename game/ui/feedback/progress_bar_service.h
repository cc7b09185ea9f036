#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/world_anchor.h"
#include "game/ui/feedback/feedback_configs.h"

namespace game::ui::feedback {

// Bars are keyed by whatever identifies a unit to its caller (its view), so this folder needs
// nothing of the battle.
using UnitKey = const void*;

struct BarUnitInfo {
    std::string name;
    int level = 1;  // as shown
    float maxHealth = 1.0f;
    float health = 1.0f;
};

// One pooled bar: a slider that eases towards its target, the unit's level and name.
struct ProgressBarState {
    ProgressBarType type = ProgressBarType::Default;
    const ProgressBarData* data = nullptr;  // its view template
    float fillDamping = 8.0f;
    float maxValue = 1.0f;
    float value = 1.0f;
    float target = 0.0f;
    int level = 1;
    std::string label;
    bool labelActive = true;  // activeLabelColor while the unit has health left
    bool crownShown = false;
    bool inUse = false;
    engine::render::WorldAnchor anchor;  // the unit model's point the bar stands on
};

class ProgressBarService {
public:
    explicit ProgressBarService(const ProgressBarsConfig& config, float fillDamping = 8.0f);

    // False (and nothing made) when the configuration has no bar of that type.
    // The bar stands on `point` (the unit model's top or bottom point) when one is given.
    bool CreateProgressBar(UnitKey unit, ProgressBarType type, const BarUnitInfo& info, bool isBoss,
                           const engine::scene::Transform* point = nullptr);
    void RemoveProgressBar(UnitKey unit);
    // Logs "Unit '<name>' ProgressBar not exist!" for a unit without a bar.
    void SetUnitProgress(UnitKey unit, std::string_view unitName, float progress, int level);
    bool ContainUnitProgressBar(UnitKey unit) const;
    void DespawnAll();
    void Tick(float deltaSeconds);
    // Moves every bar onto its point as the camera sees it.
    void FollowUnits(const engine::render::CameraView& camera);

    const ProgressBarState* Find(UnitKey unit) const;
    // Every pooled bar, in use or not, by pool index (what the drawn bars mirror).
    std::span<const ProgressBarState> Bars() const { return _bars; }
    std::size_t PooledCount() const { return _free.size(); }

private:
    static void SetProgress(ProgressBarState& bar, float progress);
    void Release(std::size_t index);

    const ProgressBarsConfig& _config;
    float _fillDamping;
    std::vector<ProgressBarState> _bars;
    std::vector<std::size_t> _free;
    std::unordered_map<UnitKey, std::size_t> _unitProgressBars;
};

}  // namespace game::ui::feedback
