/*
 * Runs the notice from showing to closing. Initialize fills the label and returns a task that
 * stays pending until a click on the exit button reaches OnExit, which completes it and destroys
 * the object. The button and the text area are connected in OnEnable and released in OnDisable; a
 * press in the text is resolved to a link and passed to the URL opener.
 */
#include "game/shell/privacy_notice_screen.h"

#include "engine/log/log.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_fields.h"
#include "game/shell/log_texts.h"
#include "game/shell/privacy_notice_text.h"

namespace game::shell {

engine::tasks::Task<void> PrivacyNoticeScreen::Initialize(const PrivacyNoticeConfig& config) {
    // Keeps a pointer, not a copy, so the config must outlive every use of Config().
    _config = &config;
    if (text)
        text->SetText(FormatNoticeText(privacyText, config.PrivacyPolicy(), config.TermsOfUse(), color));
    // Whether a player saw the notice and when they closed it is what support asks about first.
    engine::log::Info(log_texts::kPrivacyNoticeShown);
    return _confirmationTask.AsTask();
}

const std::string& PrivacyNoticeScreen::NoticeText() const {
    static const std::string none;
    return text ? text->Text() : none;
}

void PrivacyNoticeScreen::OnEnable() {
    if (exitButton) _exitConnection = exitButton->OnClick().Connect([this] { OnExit(); });
    if (clickableText)
        _textListener = clickableText->AddOnAreaClickListener(
            std::function<void(const engine::ui::PointerEvent&)>([this](const engine::ui::PointerEvent& e) {
                OnTextPointerDown(e);
            }));
}

void PrivacyNoticeScreen::OnDisable() {
    _exitConnection.Reset();
    // The token is tested so that a disable with no listener registered removes nothing; clearing
    // it afterwards keeps a second disable from removing it twice.
    if (clickableText && _textListener.token) clickableText->RemoveOnAreaClickListener(_textListener);
    _textListener = {};
}

void PrivacyNoticeScreen::OnTextPointerDown(const engine::ui::PointerEvent& event) {
    // The label comes from the clickable area's own object, not from the text field.
    auto* label = clickableText ? clickableText->GameObject().GetComponent<engine::render::TextLabel>() : nullptr;
    if (!label) return;
    std::optional<std::string> link = label->FindLinkAt(event.position, event.pressCamera);
    if (!link || link->empty()) return;
    engine::log::Info(log_texts::kOpenLink, *link);
    if (_urlOpener) _urlOpener->OpenUrl(*link);
}

void PrivacyNoticeScreen::OnExit() {
    // Only the first close counts.
    if (!_confirmationTask.TrySetResult()) return;
    engine::log::Info(log_texts::kPrivacyNoticeAccepted);
    engine::scene::Destroy(GameObject());
}

void PrivacyNoticeScreen::FromJson(engine::scene::FieldReader& fields) {
    fields.Read("privacyText", privacyText);
    fields.ReadRef("clickableText", clickableText);
    fields.ReadRef("text", text);
    fields.ReadRef("exitButton", exitButton);
    fields.Read("color", color);
}

}  // namespace game::shell
