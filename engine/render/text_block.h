#pragma once
#include <string>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/text_engine.h"
#include "engine/ui/text_layout.h"

namespace engine::render {

struct TextBlockSettings {
    std::string text;
    bool richText = true;
    ui::TextStyle style;  // the base style; tags change it from there
    ui::TextLayoutOptions layout;
    float outlineWidth = 0;  // canvas units
    ui::Color outlineColor = ui::Color::Black();

    bool operator==(const TextBlockSettings&) const = default;
};

// A label's text, laid out and turned into textures only when its settings or pixel scale
// change, so an unchanged label costs its draw calls and nothing else. Runs are rasterised
// white and tinted when drawn: colour and fade changes need no new textures.
class TextBlock {
public:
    // The layout for these settings (canvas units, relative to the label's box).
    const ui::TextLayout& Layout(TextEngine& engine, const TextBlockSettings& settings, float pixelScale);
    const ui::TextLayout& CurrentLayout() const { return _layout; }
    bool HasLayout() const { return _valid; }

    // Draws at the box's top left (output pixels); tint multiplies every run's colour. A draw
    // scale other than 1 (a pressed button) stretches the textures instead of laying out again.
    void Draw(IRenderDevice& device, TextEngine& engine, Vec2 origin, ui::Color tint, float drawScale = 1);
    // Drops the textures (a device change); the layout stays.
    void ReleaseTextures() { _runs.clear(); _rasterised = false; }

private:
    struct RunTexture {
        TexturePtr fill;
        TexturePtr outline;
        Rect dst;         // output pixels, relative to the origin
        Vec2 outlineOffset;
        ui::Color color;
    };
    void Rasterise(IRenderDevice& device, TextEngine& engine);

    TextBlockSettings _settings;
    float _scale = 0;
    bool _valid = false;
    bool _rasterised = false;
    IRenderDevice* _device = nullptr;
    ui::TextLayout _layout;
    std::vector<RunTexture> _runs;
};

}  // namespace engine::render
