/*
 * Connects a text block to the interface: drawing lays the text out and paints it, placing only
 * records where it would be. The last rectangles and scale are kept from either, so that link
 * queries between frames answer for the place the label last had. Before any of that, a layout can
 * be made from the label's RectTransform.
 */
#include "engine/render/text_label.h"

#include "engine/render/raw_image.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"

namespace engine::render {

// The box size becomes part of the settings the block compares, so a resized label is laid out
// again without further bookkeeping.
TextBlockSettings TextLabel::Effective(const Rect& layout) const {
    TextBlockSettings s = _settings;
    s.layout.width = layout.width;
    s.layout.height = layout.height;
    return s;
}

const ui::TextLayout* TextLabel::Layout() {
    // Placed but not drawn (no pixels): laid out only now that someone asks, for where it last landed.
    if (_drawn && _engine) return &_block.Layout(*_engine, Effective(_lastLayout), _lastScale);
    if (_block.HasLayout()) return &_block.CurrentLayout();
    if (!_engine) return nullptr;
    auto* rt = GetComponent<ui::RectTransform>();
    Rect r = rt ? rt->GetRect() : Rect{};
    // No painter has supplied a scale yet, so one pixel per canvas unit is used.
    _block.Layout(*_engine, Effective(r), 1);
    if (!_drawn) {
        _lastLayout = r;
        _lastDrawn = rt ? rt->DrawnRect() : r;
    }
    return &_block.CurrentLayout();
}

std::optional<std::string> TextLabel::FindLinkAt(ui::Vec2 p, const void*) {
    // Asked for before the rectangles are read, since a first layout is what fills them in.
    const ui::TextLayout* layout = Layout();
    if (!layout) return std::nullopt;
    Rect d = _lastDrawn;
    float kx = _lastLayout.width > 0 ? d.width / _lastLayout.width : 1;
    float ky = _lastLayout.height > 0 ? d.height / _lastLayout.height : 1;
    // Undoes the drawn scale to reach layout coordinates. A label laid out 200 wide and drawn 100
    // wide has a factor of 0.5, so a point 30 from its left edge is 60 in the layout. Empty sizes
    // fall back to 1 to avoid dividing by zero.
    ui::Vec2 local{(p.x - d.x) / (kx != 0 ? kx : 1), (p.y - d.y) / (ky != 0 ? ky : 1)};
    const std::string* id = layout->LinkIdAt(local);
    if (!id) return std::nullopt;
    return *id;
}

std::vector<Rect> TextLabel::LinkRects(int link) {
    std::vector<Rect> out;
    const ui::TextLayout* layout = Layout();
    if (!layout) return out;
    for (Rect b : layout->LinkBoxes(link)) out.push_back({b.x + _lastDrawn.x, b.y + _lastDrawn.y, b.width, b.height});
    return out;
}

void TextLabel::DrawUi(UiDrawContext& ctx, const Rect& layout, const Rect& drawn, float drawScale, ui::Color tint) {
    if (_settings.text.empty()) return;
    _engine = &ctx.text;
    // Must precede the block's Draw, which uses the layout stored here. With nothing changed it
    // returns at once.
    _block.Layout(ctx.text, Effective(layout), ctx.painter.Scale());
    _lastLayout = layout;
    _lastDrawn = drawn;
    _lastScale = ctx.painter.Scale();
    _drawn = true;
    // Fades and looks tint the whole text; tag colours are baked into the layout's runs.
    ui::Color c = color * tint;
    _block.Draw(ctx.painter.Device(), ctx.text, ctx.painter.ToPixels(drawn.Position()), c, drawScale);
}

// Sets the same state as a draw but makes neither layout nor textures; Layout does the first when
// a link query needs it.
void TextLabel::PlaceUi(UiDrawContext& ctx, const Rect& layout, const Rect& drawn) {
    if (_settings.text.empty()) return;
    _engine = &ctx.text;
    _lastLayout = layout;
    _lastDrawn = drawn;
    _lastScale = ctx.painter.Scale();
    _drawn = true;
}

// Values go straight into the settings, and the block notices the difference at its next layout.
void TextLabel::FromJson(scene::FieldReader& f) {
    ReadGraphicFields(f);
    f.Read("text", _settings.text);
    f.Read("richText", _settings.richText);
    f.Read("fontSize", _settings.style.size);
    f.Read("bold", _settings.style.bold);
    f.Read("italic", _settings.style.italic);
    f.Read("textColor", _settings.style.color);
    f.Read("hAlign", _settings.layout.hAlign);
    f.Read("vAlign", _settings.layout.vAlign);
    f.Read("wrap", _settings.layout.wrap);
    f.Read("lineSpacing", _settings.layout.lineSpacing);
    f.Read("outlineWidth", _settings.outlineWidth);
    f.Read("outlineColor", _settings.outlineColor);
}

}  // namespace engine::render
