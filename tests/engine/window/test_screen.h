/*
 * Builds a small screen in a caller's World so that window tests have real objects to lay out,
 * draw and click. The constructor does all the work: it makes the canvas root, hangs a backdrop
 * and a panel under it, then fills the panel from icon to button. Objects below the root go
 * through Child, which gives each its RectTransform before any graphic is added. The parts a test
 * needs to reach are kept as pointers in the struct.
 */
#pragma once
#include <string>

#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_down_area.h"
#include "engine/ui/rect_transform.h"

namespace engine::window::testing {

// A small screen of the front end's own: a backdrop, a nine-sliced panel with a title, a text
// with two links on a pointer-down area, and an accept button.
struct TestScreen {
    // These pointers refer to objects and components created in the World given to the
    // constructor. The struct deletes none of them, so they must not be used once those objects
    // are gone.
    scene::SceneObject* root = nullptr;
    ui::CanvasGroup* group = nullptr;
    render::TextLabel* notice = nullptr;
    ui::PointerDownArea* noticeArea = nullptr;
    ui::Button* accept = nullptr;
    ui::RectTransform* acceptRect = nullptr;
    ui::RectTransform* noticeRect = nullptr;

    // Matches the colour tag in the notice text: 0.35 * 255 is about 89 (hex 59), 0.75 * 255 about
    // 191 (hex bf), and 1.0 gives ff. Change both together.
    static constexpr ui::Color kLinkColor{0.35f, 0.75f, 1.0f, 1.0f};

    explicit TestScreen(scene::World& world) {
        root = &world.CreateObject("Canvas");
        root->AddComponent<ui::Canvas>();
        root->AddComponent<ui::RectTransform>().layout = ui::LayoutRect::Stretch();
        group = &root->AddComponent<ui::CanvasGroup>();

        auto& back = Child(*root, "Backdrop", ui::LayoutRect::Stretch());
        auto& sky = back.AddComponent<render::Image>();
        sky.sprite = "art/scenery/sky.svg";

        auto& panel = Child(*root, "Panel", ui::LayoutRect::Pinned({0.5f, 0.5f}, {460, 560}));
        auto& panelImage = panel.AddComponent<render::Image>();
        panelImage.sprite = "art/ui/panel.svg";
        // Nine-slicing keeps the corners in shape while the edges and centre stretch to the
        // panel's size.
        panelImage.type = render::ImageType::Sliced;
        panelImage.border = {24, 24, 24, 24};
        panelImage.color = ui::Color::FromBytes(40, 44, 70, 235);

        auto& icon = Child(panel, "Icon", ui::LayoutRect::Pinned({0.5f, 0}, {96, 96}, {0, 80}));
        auto& iconImage = icon.AddComponent<render::Image>();
        iconImage.sprite = "art/icons/hero_wizard.svg";
        iconImage.rasterSize = 96;
        iconImage.color = ui::Color::FromBytes(255, 190, 80);

        auto& title = Child(panel, "Title", ui::LayoutRect::Pinned({0.5f, 0}, {400, 50}, {0, 160}));
        auto& titleText = title.AddComponent<render::TextLabel>();
        titleText.SetText("<b>Welcome</b>");
        titleText.SetFontSize(36);
        titleText.SetAlignment(ui::HAlign::Center, ui::VAlign::Middle);

        auto& text = Child(panel, "Notice", ui::LayoutRect::Pinned({0.5f, 0}, {400, 160}, {0, 280}));
        notice = &text.AddComponent<render::TextLabel>();
        notice->SetText(
            "Please read our <link=https://example.org/privacy><color=#59bfffff>Privacy Policy</u></color></link> "
            "and our <link=https://example.org/terms><color=#59bfffff>Terms of Use</u></color></link> before you play.");
        notice->SetFontSize(24);
        notice->SetAlignment(ui::HAlign::Center, ui::VAlign::Top);
        // The area sits on the same object as the text, so noticeRect describes both the link text
        // and the region that takes the press.
        noticeArea = &text.AddComponent<ui::PointerDownArea>();
        noticeRect = text.GetComponent<ui::RectTransform>();

        auto& button = Child(panel, "Accept", ui::LayoutRect::Pinned({0.5f, 1}, {240, 72}, {0, -60}));
        auto& buttonImage = button.AddComponent<render::Image>();
        buttonImage.sprite = "art/ui/button.svg";
        buttonImage.type = render::ImageType::Sliced;
        buttonImage.border = {24, 24, 24, 24};
        buttonImage.color = ui::Color::FromBytes(90, 200, 110);
        accept = &button.AddComponent<ui::Button>();
        // The lookup relies on Child having added the RectTransform already.
        acceptRect = button.GetComponent<ui::RectTransform>();
        auto& label = Child(button, "Label", ui::LayoutRect::Stretch());
        auto& labelText = label.AddComponent<render::TextLabel>();
        labelText.SetText("ACCEPT");
        labelText.SetFontSize(28);
        labelText.SetBold(true);
        labelText.SetAlignment(ui::HAlign::Center, ui::VAlign::Middle);
        // The label stretches over the whole button, so it is taken out of raycasts and leaves the
        // button's own image to be hit.
        labelText.raycastTarget = false;
    }

    // The layout is assigned into the new component, so callers can pass a temporary. The returned
    // reference lets them add graphics or further children.
    static scene::SceneObject& Child(scene::SceneObject& parent, std::string name, const ui::LayoutRect& layout) {
        auto& o = parent.CreateChild(std::move(name));
        o.AddComponent<ui::RectTransform>().layout = layout;
        return o;
    }
};

}  // namespace engine::window::testing
