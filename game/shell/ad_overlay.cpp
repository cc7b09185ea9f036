/*
 * Mirrors the ad SDK's showing state onto a panel. Refresh compares that state with the last one
 * drawn, switches the content and the network name on a change, and rewrites the countdown when
 * its whole second changes. Awake, the late frame update and the close button all go through
 * Refresh. The close click and the key subscription last from OnEnable to OnDisable.
 */
#include "game/shell/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/object_builder.h"
#include "game/shell/log_texts.h"

namespace game::shell {

namespace {
const std::string& TextOf(const engine::render::TextLabel* label) {
    static const std::string none;
    return label ? label->Text() : none;
}
}  // namespace

const std::string& AdOverlay::NetworkText() const { return TextOf(networkLabel); }
const std::string& AdOverlay::CountdownText() const { return TextOf(countdownLabel); }

void AdOverlay::Awake() {
    // The template draws the content for the designer; nothing plays yet.
    if (content) content->SetActive(false);
    // _shown starts false, so with no ad playing this leaves the content hidden, and with one
    // already playing it shows it at once.
    Refresh();
}

void AdOverlay::OnEnable() {
    if (closeButton) _closeConnection = closeButton->OnClick().Connect([this] { OnClose(); });
    // Asked for each key action: the answer is true, which takes the action, only while an ad is
    // showing.
    if (_actions)
        _keys = _actions->Subscribe(kKeyPriority, [this](engine::input::InputAction) { return _sdk && _sdk->IsShowing(); });
}

void AdOverlay::OnDisable() {
    _closeConnection.Reset();
    _keys.Reset();
}

void AdOverlay::Refresh() {
    const bool showing = _sdk && _sdk->IsShowing();
    if (showing != _shown) {
        _shown = showing;
        // The countdown is at least 1, so -1 matches no value and a new ad writes its text even if
        // the last one ended on the same second.
        _secondsShown = -1;
        if (content) content->SetActive(showing);
        if (showing) {
            engine::log::Info(log_texts::kAdOverlayShown, _sdk->GetScript().networkName);
            if (networkLabel) networkLabel->SetText(_sdk->GetScript().networkName);
        } else {
            engine::log::Info(log_texts::kAdOverlayHidden);
        }
    }
    if (!showing) return;
    // Whole seconds, rounded up: the last second reads 1 until the video ends, never 0 (the
    // stand-in's clock can run out a frame before the video's own end).
    const int seconds = std::max(1, static_cast<int>(std::ceil(_sdk->SecondsLeft())));
    // With 12.3 seconds left the label reads "13 s" and is not touched again until the clock falls
    // to 12.0.
    if (seconds != _secondsShown && countdownLabel) {
        _secondsShown = seconds;
        countdownLabel->SetText(std::to_string(seconds) + " s");
    }
}

void AdOverlay::OnClose() {
    if (!_sdk || !_sdk->IsShowing()) return;
    engine::log::Info(log_texts::kAdOverlayClosedEarly, _sdk->SecondsLeft());
    _sdk->Close();
    // Follows the SDK's state now instead of waiting for the next LateUpdate.
    Refresh();
}

AdOverlay& SpawnAdOverlay(engine::scene::World& world, const engine::scene::ComponentRegistry& registry,
                          engine::scene::TemplateReader& templates, engine::di::Container& project) {
    auto& object = engine::scene::Instantiate(world, registry, *templates.Load(kAdOverlayTemplate), nullptr, &project);
    world.DontDestroyOnLoad(object);
    auto* overlay = object.GetComponent<AdOverlay>();
    // The result is a reference, so a template without the component cannot be answered with null.
    if (!overlay)
        throw std::runtime_error(std::string("The ad overlay template ") + kAdOverlayTemplate + " has no AdOverlay");
    return *overlay;
}

void AdOverlay::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadObject("content", content);
    fields.ReadRef("networkLabel", networkLabel);
    fields.ReadRef("countdownLabel", countdownLabel);
    fields.ReadRef("closeButton", closeButton);
}

}  // namespace game::shell
