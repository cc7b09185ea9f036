#pragma once
#include <optional>
#include <string>

#include "engine/di/inject.h"
#include "engine/render/text_block.h"
#include "engine/render/ui_graphic.h"

namespace engine::render {

// A text on the interface, with the markup of rich text (colours, links, bold, sizes),
// alignment, wrapping and an outline. It is laid out when drawn and only again when something
// about it changes; links can be found under a point of the canvas.
class TextLabel : public UiGraphic {
public:
    using ConstructInject = di::Inject<TextEngine*>;
    // Lets the label lay itself out before it is first drawn (a link tapped in a headless run).
    void Construct(TextEngine* engine) { _engine = engine; }

    const std::string& Text() const { return _settings.text; }
    void SetText(std::string text) { _settings.text = std::move(text); }
    bool RichText() const { return _settings.richText; }
    void SetRichText(bool value) { _settings.richText = value; }
    float FontSize() const { return _settings.style.size; }
    void SetFontSize(float size) { _settings.style.size = size; }
    void SetBold(bool bold) { _settings.style.bold = bold; }
    void SetAlignment(ui::HAlign h, ui::VAlign v) { _settings.layout.hAlign = h; _settings.layout.vAlign = v; }
    void SetWrap(bool wrap) { _settings.layout.wrap = wrap; }
    void SetOutline(float width, ui::Color c) { _settings.outlineWidth = width; _settings.outlineColor = c; }
    const TextBlockSettings& Settings() const { return _settings; }

    // The identifier of the link under a canvas point, or nullopt (outside any link, or not
    // laid out yet). The camera of a pointer event is accepted for screen canvases, which have
    // none, and ignored.
    std::optional<std::string> FindLinkAt(ui::Vec2 canvasPoint, const void* camera = nullptr);
    // Where each link is, in canvas units (for tests and highlights).
    std::vector<Rect> LinkRects(int link);
    const ui::TextLayout* Layout();

    void DrawUi(UiDrawContext& context, const Rect& layout, const Rect& drawn, float drawScale, ui::Color tint) override;
    void PlaceUi(UiDrawContext& context, const Rect& layout, const Rect& drawn) override;
    void FromJson(scene::FieldReader& fields) override;

    TextBlock& Block() { return _block; }

private:
    TextBlockSettings Effective(const Rect& layout) const;
    TextBlockSettings _settings;
    TextBlock _block;
    TextEngine* _engine = nullptr;
    Rect _lastLayout;
    Rect _lastDrawn;
    float _lastScale = 1;
    bool _drawn = false;
};

}  // namespace engine::render
