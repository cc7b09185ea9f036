/*
 * Fills a component registry with the names under which templates refer to the interface, drawing,
 * sound, animation and collider types. It keeps no state of its own: one function makes one
 * Register call per type, pairing a C++ class with a string.
 */
#include "engine/window/front_end_components.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/input/collider_2d.h"
#include "engine/render/camera_component.h"
#include "engine/render/image.h"
#include "engine/render/particle_system.h"
#include "engine/render/raw_image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/visibility.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group_component.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_down_area.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/sort_order_override.h"
#include "engine/ui/state_look.h"
#include "engine/ui/toggle.h"

namespace engine::window {

// The string, not the class name, is what a template has to match. Renaming a class therefore
// leaves templates alone, while changing a string here breaks those that use it.
void RegisterFrontEndComponents(scene::ComponentRegistry& r) {
    r.Register<ui::RectTransform>("RectTransform");
    r.Register<ui::Canvas>("Canvas");
    r.Register<ui::CanvasGroup>("CanvasGroup");
    r.Register<render::Image>("Image");
    r.Register<render::RawImage>("RawImage");
    // Here the two names differ: a template says Text and gets a render::TextLabel.
    r.Register<render::TextLabel>("Text");
    r.Register<ui::Button>("UiButton");
    r.Register<ui::PointerDownArea>("PointerDownArea");
    r.Register<ui::Toggle>("Toggle");
    r.Register<ui::ToggleGroup>("ToggleGroup");
    r.Register<ui::StateLook>("StateLook");
    r.Register<ui::ToggleLook>("ToggleLook");
    r.Register<ui::SortOrderOverride>("SortOrderOverride");
    r.Register<ui::Slider>("Slider");
    r.Register<ui::ScrollView>("ScrollView");
    r.Register<ui::Mask>("Mask");
    r.Register<ui::VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<ui::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<ui::GridLayoutGroup>("GridLayoutGroup");
    r.Register<render::Camera>("Camera");
    r.Register<render::SpriteRenderer>("SpriteRenderer");
    r.Register<render::VisibilityReporter>("VisibilityReporter");
    r.Register<render::ParticleSystem>("ParticleSystem");
    r.Register<audio::AudioSource>("AudioSource");
    r.Register<animation::Animator>("Animator");
    // A front-end component added later needs its own line in this list, under a name that no
    // other entry uses.
    r.Register<input::Collider2D>("Collider2D");
}

}  // namespace engine::window
