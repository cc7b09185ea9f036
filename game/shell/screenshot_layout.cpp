/*
 * Writes a JSON description of the interface next to a screenshot, so that the picture can be
 * checked by data. DescribeInterface walks the rectangles of every scene, scales them from the
 * canvas reference size to the screenshot's pixels and adds text, opacity and links. When a UI
 * pass is given, Reach also records what a press could do, judged from the frame that pass drew.
 * WriteScreenshotLayout saves the result under the name LayoutFileFor derives.
 */
#include "game/shell/screenshot_layout.h"

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/render/text_label.h"
#include "engine/render/ui_pass.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/focus_target.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "game/shell/log_texts.h"

namespace game::shell {
namespace {

// The result is x, y, width, height, with each axis scaled on its own. With a 1920-wide reference
// and a 960-wide shot, k.x is 0.5, so x 100 and width 200 become 50 and 100.
nlohmann::json RectJson(const engine::ui::Rect& r, engine::ui::Vec2 k) {
    return {r.x * k.x, r.y * k.y, r.width * k.x, r.height * k.y};
}

// What a press could do to the object in the frame the pass drew.
void Reach(const engine::render::UiPass& ui, const engine::scene::SceneObject& object, const engine::ui::Rect& drawn,
           engine::ui::Vec2 window, nlohmann::json& entry) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* c = const_cast<engine::scene::Component*>(&object.GetComponentAt(i));
        // Disabled components are passed over, and the break below stops at the first enabled
        // focus target, so that one alone decides "covered" and "clickable".
        if (!c->Enabled() || !engine::scene::ComponentCast<engine::ui::IFocusTarget>(c)) continue;
        if (ui.Covered(c)) entry["covered"] = true;
        for (const auto& candidate : ui.Buttons())
            if (candidate.component == c) entry["clickable"] = true;
        break;
    }
    // Half a unit of slack absorbs rounding: in a window 1920 wide, a right edge at 1919.6 still
    // counts as filling it. Both rectangle and window are in reference units here, not screenshot
    // pixels.
    const bool fills = drawn.x <= 0.5f && drawn.y <= 0.5f && drawn.Right() >= window.x - 0.5f &&
                       drawn.Bottom() >= window.y - 0.5f;
    if (!fills) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* g = engine::scene::ComponentCast<engine::ui::Graphic>(&object.GetComponentAt(i));
        // A full-window graphic that takes raycasts is marked because it can catch presses meant
        // for what lies behind it. Smaller ones have already returned above.
        if (g && g->Enabled() && g->raycastTarget) {
            entry["blocker"] = true;
            return;
        }
    }
}

}  // namespace

std::string DescribeInterface(engine::scene::World& world, const engine::ui::CanvasScaler& scaler,
                              engine::ui::Vec2 shotSize, const engine::render::UiPass* ui) {
    const engine::ui::Vec2 k{shotSize.x / scaler.Reference().x, shotSize.y / scaler.Reference().y};
    nlohmann::json objects = nlohmann::json::array();
    std::vector<engine::scene::Scene*> scenes = world.Scenes();
    // The persistent scene is added to a local list, so the world's own list stays as it is.
    scenes.push_back(&world.PersistentScene());
    for (engine::scene::Scene* scene : scenes) {
        for (auto* rt : scene->FindComponents<engine::ui::RectTransform>()) {
            auto& object = rt->GameObject();
            if (object.IsDestroyQueued()) continue;
            nlohmann::json entry{{"path", object.Path()}, {"rect", RectJson(rt->DrawnRect(), k)}};
            if (auto* canvas = rt->GetComponentInParent<engine::ui::Canvas>()) entry["canvasOrder"] = canvas->sortingOrder;
            float alpha = 1;
            // Group opacities multiply from the object up to its root: two nested groups at 0.5
            // give 0.25.
            for (const engine::scene::Transform* t = &object.Transform(); t; t = t->Parent())
                if (auto* group = t->GameObject().GetComponent<engine::ui::CanvasGroup>()) alpha *= group->Alpha();
            entry["alpha"] = alpha;
            if (object.GetComponent<engine::ui::Button>()) entry["button"] = true;
            if (ui) Reach(*ui, object, rt->DrawnRect(), scaler.Reference(), entry);
            if (auto* label = object.GetComponent<engine::render::TextLabel>()) {
                // Markup is stripped only from labels that use it; in a plain label, tag-like
                // characters are part of the text.
                entry["text"] = label->RichText() ? engine::ui::ParseRichText(label->Text(), {}).PlainText()
                                                  : label->Text();
                nlohmann::json links = nlohmann::json::array();
                if (const engine::ui::TextLayout* layout = label->Layout()) {
                    // What the laid-out text covers, in the same pixels: a text larger than its
                    // rectangle spills out of it.
                    const engine::ui::Rect box = rt->GetRect();
                    const engine::ui::Rect drawn = rt->DrawnRect();
                    // The layout is measured in the label's own rectangle, so its bounds are
                    // stretched to the drawn one: a box 200 wide drawn 300 wide gives 1.5, and a
                    // bound at x 10 lands 15 from the drawn left edge. An empty box keeps a factor
                    // of 1 instead of dividing by zero.
                    const float sx = box.width > 0 ? drawn.width / box.width : 1;
                    const float sy = box.height > 0 ? drawn.height / box.height : 1;
                    const engine::ui::Rect& b = layout->bounds;
                    if (!label->Text().empty())
                        entry["textBounds"] =
                            RectJson({drawn.x + b.x * sx, drawn.y + b.y * sy, b.width * sx, b.height * sy}, k);
                    for (std::size_t i = 0; i < layout->links.size(); ++i) {
                        nlohmann::json rects = nlohmann::json::array();
                        for (const auto& r : label->LinkRects(static_cast<int>(i))) rects.push_back(RectJson(r, k));
                        links.push_back({{"id", layout->links[i]}, {"rects", rects}});
                    }
                }
                if (!links.empty()) entry["links"] = links;
            }
            objects.push_back(std::move(entry));
        }
    }
    return nlohmann::json{{"size", {shotSize.x, shotSize.y}}, {"objects", objects}}.dump(2);
}

// Only the last extension is replaced, so "menu.png" gives "menu.layout.json". The path is taken
// by value, leaving the caller's unchanged.
std::filesystem::path LayoutFileFor(std::filesystem::path screenshot) {
    return screenshot.replace_extension(".layout.json");
}

std::filesystem::path CheckpointStoreFor(std::filesystem::path screenshot) {
    return screenshot.replace_extension(".preferences.sqlite3");
}

bool WriteScreenshotLayout(engine::scene::World& world, const engine::ui::CanvasScaler& scaler,
                           engine::ui::Vec2 shotSize, const std::filesystem::path& screenshot,
                           const engine::render::UiPass* ui) {
    const auto layoutFile = LayoutFileFor(screenshot);
    std::ofstream layout(layoutFile);
    layout << DescribeInterface(world, scaler, shotSize, ui) << "\n";
    // A stream that failed to open stays failed through the insertion, so this one check covers
    // opening as well.
    if (!layout) {
        engine::log::Error(log_texts::kCannotWriteLayout, layoutFile.string());
        return false;
    }
    return true;
}

}  // namespace game::shell
