#pragma once
#include <vector>

#include "engine/di/inject.h"
#include "engine/signals/callback.h"
#include "engine/signals/connection.h"
#include "game/services/i_audio_service.h"
#include "game/services/i_settings_service.h"
#include "game/ui/settings/settings_links.h"
#include "game/ui/settings/settings_type.h"
#include "libs/navigation/stack_screen.h"

namespace engine::input {
class InputKeys;
struct KeyPress;
}
namespace engine::platform {
class IUrlOpener;
}

namespace game::ui {

class Button;
class SettingsButton;

// The settings modal: music, sound and vibration switches, the privacy-policy and terms-of-use
// links, and the exit.
//
//   created   -> each switch's icon from its service's status
//   appear    -> switches, both links and exit listened to (once, however often it appears)
//   switch    -> the status toggled and stored, the icon refreshed
//   link      -> the address opened in the browser, http and https only
//   exit, Esc -> popped, only while this screen is on top (a second press in the frame is nothing)
//   disappear -> every listener removed
class SettingsScreen final : public quillfern::navigation::StackScreen {
public:
    // Above the screens beneath, as its canvas is.
    static constexpr int kKeysPriority = 30;

    using ConstructInject =
        engine::di::Inject<services::ISettingsService&, const SettingsLinks*, engine::platform::IUrlOpener*,
                           services::IAudioService*, engine::input::InputKeys*>;
    void Construct(services::ISettingsService& settingsService, const SettingsLinks* config,
                   engine::platform::IUrlOpener* urlOpener, services::IAudioService* audio,
                   engine::input::InputKeys* keys = nullptr);
    ~SettingsScreen() override;

    void Awake() override;
    void OnAppear(quillfern::navigation::Completion onComplete) override;
    void OnDisappear(quillfern::navigation::Completion onComplete) override;

    // A switch's click. A type the screen has no switch for is an std::out_of_range naming "type".
    void OnSettingsButtonClick(SettingsType type);
    // What the switches' listeners call: the same, with such an error logged instead of thrown.
    void HandleSettingsButtonClick(SettingsType type);
    void OpenPrivacyPolicy();
    void OpenTermsOfUse();
    void Exit();
    // Escape: the exit's way, whatever lies below (the screen is a modal).
    bool OnBack() override;
    // While on top: M, S and V are the music, sound and vibration switches, Escape the exit; the
    // other letters, digits, Space and Enter stop here, so nothing beneath the modal (the spin)
    // takes them. Tab and the arrows pass on.
    bool OnKey(const engine::input::KeyPress& press);

    // The first switch of that type, or null.
    SettingsButton* FindButton(SettingsType type) const;
    bool IsListening() const { return !_connections.empty(); }

    // settingsButtons (SettingsButton objects), privacyPolicy, termsOfUse, exitButton (Buttons).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void RefreshIcon(SettingsType type, bool status);
    void OpenLink(const std::string& link);
    void PlayClick();

    std::vector<SettingsButton*> settingsButtons;
    Button* privacyPolicy = nullptr;
    Button* termsOfUse = nullptr;
    Button* exitButton = nullptr;
    services::ISettingsService* _settingsService = nullptr;
    const SettingsLinks* _config = nullptr;
    engine::platform::IUrlOpener* _urlOpener = nullptr;
    services::IAudioService* _audio = nullptr;
    engine::input::InputKeys* _keys = nullptr;
    engine::audio::AudioSource* _click = nullptr;
    std::vector<engine::signals::Connection> _connections;
};

}  // namespace game::ui
