#pragma once
#include <string>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/input/input_action.h"
#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/signals/connection.h"
#include "engine/ui/button.h"
#include "game/services/max_sdk_stand_in.h"

namespace game::shell {

// What the player sees while the mediation stand-in plays an ad, rewarded or interstitial: a
// dimmed panel over everything with "Advertisement", the network's name, the seconds left and a
// close button. It follows the SDK's own state every frame rather than the ad callbacks, so an
// ad that ends by itself (headless runs, where nobody closes it) takes the overlay with it.
// The backdrop takes every pointer while shown; when nothing plays, the content is inactive and
// nothing of it can be hit. Key actions (focus moves, presses, back) are taken the same way.
class AdOverlay final : public engine::scene::Component {
public:
    // Above the keyboard focus, which would otherwise move to and press the buttons below.
    static constexpr int kKeyPriority = 1000;
    using ConstructInject = engine::di::Inject<services::MaxSdkStandIn&, engine::input::InputActions*>;
    void Construct(services::MaxSdkStandIn& sdk, engine::input::InputActions* actions) {
        _sdk = &sdk;
        _actions = actions;
    }

    bool Shown() const { return _shown; }
    engine::ui::Button* CloseButton() const { return closeButton; }
    const std::string& NetworkText() const;
    const std::string& CountdownText() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Late, so that an ad started or ended by this frame's tasks is drawn in this frame.
    void LateUpdate(float) override { Refresh(); }
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void Refresh();
    void OnClose();

    // Designer-set.
    engine::scene::SceneObject* content = nullptr;
    engine::render::TextLabel* networkLabel = nullptr;
    engine::render::TextLabel* countdownLabel = nullptr;
    engine::ui::Button* closeButton = nullptr;

    services::MaxSdkStandIn* _sdk = nullptr;
    engine::input::InputActions* _actions = nullptr;
    bool _shown = false;
    int _secondsShown = -1;
    engine::signals::Connection _closeConnection;
    engine::signals::Connection _keys;
};

inline constexpr const char* kAdOverlayTemplate = "templates/ad_overlay.json";

// The overlay for the whole run: made from its template with the project's SDK, and kept in the
// persistent scene, so it stays above the navigators whichever scene is loaded.
AdOverlay& SpawnAdOverlay(engine::scene::World& world, const engine::scene::ComponentRegistry& registry,
                          engine::scene::TemplateReader& templates, engine::di::Container& project);

}  // namespace game::shell
