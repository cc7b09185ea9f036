/*
 * Keeps a pool of floating numbers and texts and fills one slot per show. Show looks up the style
 * first, so a missing entry leaves the pool untouched; it then takes a slot from Spawn, writes
 * text and size, and projects the world point once through the current camera, which must be set
 * beforehand. Slots return to the free list through Finish or Tick, and the inUse flag keeps an
 * index from being freed twice.
 */
#include "game/ui/feedback/effect_display_service.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/ui/feedback/effect_number.h"

namespace game::ui::feedback {

namespace {

// Text past the 32-byte buffer is cut: a 40-byte text keeps its first 32 bytes.
void WriteText(EffectDisplayState& view, std::string_view text) {
    view.textLength = std::min(text.size(), view.text.size());
    std::copy_n(text.data(), view.textLength, view.text.data());
}

}  // namespace

engine::scene::Vec3 RandomPointInSphere(engine::random::IRandom& random, float radius) {
    // Sixteen tries miss the ball with odds below 1e-5; the centre is a fine answer then.
    for (int i = 0; i < 16; ++i) {
        const engine::scene::Vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (engine::scene::Dot(p, p) <= 1.0f) return p * radius;
    }
    return {};
}

EffectDisplayService::EffectDisplayService(const EffectDisplayConfig& config, engine::random::IRandom& cosmetic,
                                           float clipSeconds, float offsetRadius)
    : _config(config), _cosmetic(&cosmetic), _clipSeconds(clipSeconds), _offsetRadius(offsetRadius) {}

// _ownCosmetic is declared before _cosmetic in the class, so the generator exists when its raw
// pointer is taken.
EffectDisplayService::EffectDisplayService(const EffectDisplayConfig& config)
    : _config(config),
      _ownCosmetic(std::make_unique<engine::random::SeededRandom>()),
      _cosmetic(_ownCosmetic.get()),
      _clipSeconds(1.0f),
      _offsetRadius(0.5f) {}

void EffectDisplayService::Reserve(std::size_t views) {
    _views.reserve(views);
    _free.reserve(views);
    // New slots go on the free list as well: Reserve(3) on an empty pool leaves 0, 1, 2, and Spawn
    // takes 2 first.
    while (_views.size() < views) {
        _free.push_back(_views.size());
        _views.emplace_back();
    }
}

std::size_t EffectDisplayService::Spawn() {
    std::size_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = _views.size();
        _views.emplace_back();
    }
    // The counter survives the reset below, so a slot on its second use reads show 2.
    const std::uint32_t show = _views[index].show + 1;
    _views[index] = EffectDisplayState{};
    _views[index].show = show;
    _views[index].inUse = true;
    _views[index].clipLeft = _clipSeconds;
    return index;
}

std::optional<std::size_t> EffectDisplayService::Show(combat::StatType statType, EffectDisplayGroupType group,
                                                      const engine::scene::Vec3& worldPoint, float value,
                                                      bool isCritical) {
    const EffectDisplayParams* params = _config.Find(statType, group);
    if (!params) return std::nullopt;
    const std::size_t index = Spawn();
    // Taken after Spawn, which may grow _views and move its elements.
    EffectDisplayState& view = _views[index];
    // Both pointers lead into _config, which must outlive the service and keep its lists
    // unchanged.
    view.style = &params->style;
    view.view = &params->view;
    if (value == 0.0f) value = 0.0f;  // no "-0"
    const auto written = value > 0.0f ? fmt::format_to_n(view.text.data(), view.text.size(), "+{}", value)
                                       : fmt::format_to_n(view.text.data(), view.text.size(), "{}", value);
    // format_to_n reports the untruncated length, so it is capped at what the buffer holds.
    view.textLength = std::min(written.size, view.text.size());
    view.fontSize = FormatSize(value, isCritical, params->style);
    const auto screen =
        engine::render::WorldToScreen(_camera, worldPoint + RandomPointInSphere(*_cosmetic, _offsetRadius));
    view.canvasPosition = {screen.x, screen.y};
    return index;
}

std::optional<std::size_t> EffectDisplayService::Show(std::string_view text, float fontSize,
                                                      const engine::scene::Vec3& worldPoint,
                                                      combat::ElementType element) {
    const EffectComboParams* params = _config.Find(element);
    if (!params) return std::nullopt;
    const std::size_t index = Spawn();
    EffectDisplayState& view = _views[index];
    view.style = &params->style;
    view.view = &params->view;
    WriteText(view, text);
    view.fontSize = ClampTextSize(fontSize, params->style);
    const auto screen = engine::render::WorldToScreen(_camera, worldPoint);
    view.canvasPosition = {screen.x, screen.y};
    return index;
}

void EffectDisplayService::Finish(std::size_t index) {
    // Only the index is tested: a caller that kept one past its show must compare the slot's show
    // counter first.
    if (index >= _views.size() || !_views[index].inUse) return;
    _views[index].inUse = false;
    _free.push_back(index);
}

void EffectDisplayService::Tick(float deltaSeconds) {
    // With views playing the clips only Finish frees slots; a countdown here could end a clip
    // early.
    if (_clipsPlayedByViews) return;
    for (std::size_t i = 0; i < _views.size(); ++i) {
        EffectDisplayState& view = _views[i];
        if (!view.inUse) continue;
        view.clipLeft -= deltaSeconds;
        if (view.clipLeft > 0.0f) continue;
        view.inUse = false;
        _free.push_back(i);
    }
}

}  // namespace game::ui::feedback
