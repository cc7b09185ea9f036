#pragma once
#include <string>

#include "engine/di/inject.h"
#include "engine/platform/platform.h"
#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/signals/connection.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "engine/ui/geometry.h"
#include "game/shell/clickable_background.h"
#include "game/shell/privacy_notice_config.h"

namespace game::shell {

// The first-launch notice: a text with the privacy policy and terms of use as links, and a button
// that closes it. Initialize completes when the player closes the notice.
class PrivacyNoticeScreen final : public engine::scene::Component {
public:
    using ConstructInject = engine::di::Inject<engine::platform::IUrlOpener&>;
    void Construct(engine::platform::IUrlOpener& urlOpener) { _urlOpener = &urlOpener; }

    engine::tasks::Task<void> Initialize(const PrivacyNoticeConfig& config);

    // What the notice shows, as rich text.
    const std::string& NoticeText() const;
    engine::ui::Button* ExitButton() const { return exitButton; }
    ClickableBackground* ClickableText() const { return clickableText; }
    const PrivacyNoticeConfig* Config() const { return _config; }

    void OnEnable() override;
    void OnDisable() override;
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void OnTextPointerDown(const engine::ui::PointerEvent& event);
    void OnExit();

    // Designer-set.
    std::string privacyText;
    ClickableBackground* clickableText = nullptr;
    engine::render::TextLabel* text = nullptr;
    engine::ui::Color color{0.2f, 0.55f, 1.0f, 1.0f};
    engine::ui::Button* exitButton = nullptr;

    engine::tasks::CompletionSource<> _confirmationTask;
    const PrivacyNoticeConfig* _config = nullptr;
    engine::platform::IUrlOpener* _urlOpener = nullptr;
    ClickableBackground::ListenerToken _textListener;
    engine::signals::Connection _exitConnection;
};

}  // namespace game::shell
