/*
 * Turns a label's settings into a layout, the layout into one or two textures a run, and those
 * into draw calls. Layout must come first, since Draw does nothing without one. It also marks the
 * textures stale, and the next Draw makes them again through Rasterise.
 */
#include "engine/render/text_block.h"

#include <cmath>

namespace engine::render {

// The returned reference is to the block's own layout, which the next change of settings or scale
// overwrites.
const ui::TextLayout& TextBlock::Layout(TextEngine& engine, const TextBlockSettings& settings, float pixelScale) {
    if (_valid && pixelScale == _scale && settings == _settings) return _layout;
    _settings = settings;
    _scale = pixelScale > 0 ? pixelScale : 1;
    FontMetrics metrics(engine.Fonts(), _scale);
    auto rich = settings.richText ? ui::ParseRichText(settings.text, settings.style)
                                  : ui::PlainRichText(settings.text, settings.style);
    _layout = ui::LayoutText(rich, settings.layout, metrics);
    _valid = true;
    _rasterised = false;
    // These textures belong to the old layout and scale.
    _runs.clear();
    ++engine.Stats().layouts;
    return _layout;
}

void TextBlock::Rasterise(IRenderDevice& device, TextEngine& engine) {
    _runs.clear();
    IFontBackend& fonts = engine.Fonts();
    FontMetrics metrics(fonts, _scale);
    // Whole pixels: a width of 1.5 at scale 2 gives 3, and a result of 0 means no outline texture.
    const int outlinePx = static_cast<int>(std::lround(_settings.outlineWidth * _scale));
    for (const auto& run : _layout.runs) {
        // Spaces-only runs draw nothing but keep their place in the layout.
        if (run.text.find_first_not_of(" \t") == std::string::npos) continue;
        const int px = metrics.PixelSize(run.style);
        const FontFace face = FaceOf(run.style);
        const auto font = fonts.Metrics(face, px);
        if (!font) continue;
        auto pixels = fonts.Render(run.text, {face, px, 0, run.style.underline, run.style.strikethrough});
        if (!pixels) continue;
        ++engine.Stats().rasterisedRuns;
        RunTexture rt;
        rt.fill = device.CreateTexture(*pixels);
        rt.color = run.style.color;
        float x = std::round(run.box.x * _scale);
        // The baseline is rounded before the ascent is taken off, so runs on one line share a
        // pixel row whatever their size. A baseline of 20 at scale 1.5 with an ascent of 24 puts
        // the top at 6.
        float y = std::round(run.baseline * _scale) - static_cast<float>(font->ascent);
        rt.dst = {x, y, static_cast<float>(pixels->width), static_cast<float>(pixels->height)};
        if (outlinePx > 0) {
            if (auto outline = fonts.Render(run.text, {face, px, outlinePx})) {
                rt.outline = device.CreateTexture(*outline);
                // Moves the outline picture left and up by its thickness, to make room for the
                // border around the fill.
                rt.outlineOffset = {static_cast<float>(-outlinePx), static_cast<float>(-outlinePx)};
            }
        }
        _runs.push_back(std::move(rt));
    }
    _rasterised = true;
    _device = &device;
}

void TextBlock::Draw(IRenderDevice& device, TextEngine& engine, Vec2 origin, ui::Color tint, float k) {
    if (!_valid) return;
    // Textures belong to the device that made them, so another device means new ones. This comes
    // before the alpha test, so a label still fully faded out has its textures ready.
    if (!_rasterised || _device != &device) Rasterise(device, engine);
    if (tint.a <= 0) return;
    // Run positions are whole pixels already, so with a whole origin an unscaled draw stays on the
    // pixel grid.
    origin = {std::round(origin.x), std::round(origin.y)};
    ui::Color outlineTint = _settings.outlineColor * tint;
    for (auto& r : _runs) {
        // The outline goes first so that the fill covers its middle. Its alpha also follows the
        // run's: an opaque outline on a run of alpha 0.5 under a tint of 0.5 is drawn at 0.25.
        if (r.outline) {
            Rect d{origin.x + (r.dst.x + r.outlineOffset.x) * k, origin.y + (r.dst.y + r.outlineOffset.y) * k,
                   static_cast<float>(r.outline->Width()) * k, static_cast<float>(r.outline->Height()) * k};
            device.DrawTexture(*r.outline, nullptr, d, outlineTint.WithAlpha(outlineTint.a * r.color.a).ToColor32());
        }
        if (r.fill) {
            Rect d{origin.x + r.dst.x * k, origin.y + r.dst.y * k, r.dst.width * k, r.dst.height * k};
            device.DrawTexture(*r.fill, nullptr, d, (r.color * tint).ToColor32());
        }
    }
}

}  // namespace engine::render
