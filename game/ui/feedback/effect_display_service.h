#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/ui/feedback/feedback_configs.h"

namespace game::ui::feedback {

// One pooled floating number or text: where it stands on the canvas, what it reads, and how long
// its clip still runs.
struct EffectDisplayState {
    const EffectDisplayStyle* style = nullptr;
    const std::string* view = nullptr;  // its template
    std::uint32_t show = 0;             // counts the slot's shows, so a reused slot is told apart
    std::array<char, 32> text{};  // fixed, so a warm show does not allocate
    std::size_t textLength = 0;
    float fontSize = 0.0f;
    engine::ui::Vec2 canvasPosition;
    float clipLeft = 0.0f;
    bool inUse = false;

    std::string_view Text() const { return {text.data(), textLength}; }
};

// Floating numbers over units. Offsets come from the cosmetic generator handed in, never the
// battle's, so a number shown does not move a seeded run.
class EffectDisplayService {
public:
    EffectDisplayService(const EffectDisplayConfig& config, engine::random::IRandom& cosmetic,
                         float clipSeconds = 1.0f, float offsetRadius = 0.5f);
    // With a cosmetic generator of its own, seeded from the operating system.
    explicit EffectDisplayService(const EffectDisplayConfig& config);

    void SetCamera(const engine::render::CameraView& camera) { _camera = camera; }
    // Index of the view shown, or none when no template fits.
    std::optional<std::size_t> Show(combat::StatType statType, EffectDisplayGroupType group,
                                    const engine::scene::Vec3& worldPoint, float value, bool isCritical);
    // The same over a unit's point (its transform, read once: a number stays where it rose).
    std::optional<std::size_t> Show(combat::StatType statType, EffectDisplayGroupType group,
                                    const engine::scene::Transform& point, float value, bool isCritical) {
        return Show(statType, group, point.Position(), value, isCritical);
    }
    std::optional<std::size_t> Show(std::string_view text, float fontSize, const engine::scene::Vec3& worldPoint,
                                    combat::ElementType element);
    // Runs the clips; finished views go back to the pool. Once drawn views play the clips, the
    // views end them instead (Finish at the clip's end).
    void Tick(float deltaSeconds);
    void SetClipsPlayedByViews(bool value) { _clipsPlayedByViews = value; }
    // Back to the pool (a second call for the same show does nothing).
    void Finish(std::size_t index);
    std::span<const EffectDisplayState> Views() const { return _views; }
    void Reserve(std::size_t views);

    const EffectDisplayState& View(std::size_t index) const { return _views[index]; }
    std::size_t ActiveCount() const { return _views.size() - _free.size(); }

private:
    std::size_t Spawn();

    const EffectDisplayConfig& _config;
    std::unique_ptr<engine::random::IRandom> _ownCosmetic;
    engine::random::IRandom* _cosmetic;
    float _clipSeconds;
    float _offsetRadius;
    bool _clipsPlayedByViews = false;
    engine::render::CameraView _camera;
    std::vector<EffectDisplayState> _views;
    std::vector<std::size_t> _free;
};

// A point inside a ball of that radius, by rejection from the cube around it.
engine::scene::Vec3 RandomPointInSphere(engine::random::IRandom& random, float radius);

}  // namespace game::ui::feedback
