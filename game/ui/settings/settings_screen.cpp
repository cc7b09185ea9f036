/*
 * Ties the switches, links, exit button and keys to the settings service, the browser and the
 * navigation stack. Clicks and key presses meet in the same methods, so both toggle, sound and log
 * alike. Construct has to come before OnAppear, which subscribes to the keys given there; a
 * collaborator that is absent is skipped by a null check. The listeners in _connections capture
 * this screen and are held from OnAppear to OnDisappear, while the click sound's source, once
 * fetched, is kept until destruction.
 */
#include "game/ui/settings/settings_screen.h"

#include <stdexcept>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/input/input_keys.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/url_validation.h"
#include "engine/scene/field_reader.h"
#include "game/ui/button.h"
#include "game/ui/settings/log_texts.h"
#include "game/ui/settings/settings_button.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui {

namespace log_texts = settings_log_texts;

// The pointers are kept, not owned, so what they point to must outlive the screen; the audio
// service is used as late as the destructor. All but the settings service may be null.
void SettingsScreen::Construct(services::ISettingsService& settingsService, const SettingsLinks* config,
                               engine::platform::IUrlOpener* urlOpener, services::IAudioService* audio,
                               engine::input::InputKeys* keys) {
    _keys = keys;
    _settingsService = &settingsService;
    _config = config;
    _urlOpener = urlOpener;
    _audio = audio;
}

SettingsScreen::~SettingsScreen() {
    // The listeners capture this, so they go before anything else is torn down.
    _connections.clear();
    if (_audio && _click) _audio->ReleaseSource(_click);
}

void SettingsScreen::Awake() {
    if (!_settingsService) return;
    RefreshIcon(SettingsType::Audio, _settingsService->GetMusicStatus());
    RefreshIcon(SettingsType::Sfx, _settingsService->GetSfxStatus());
    RefreshIcon(SettingsType::Vibration, _settingsService->GetVibrationStatus());
}

void SettingsScreen::OnAppear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnAppear(std::move(onComplete));
    // A pooled screen appears again: the icons may have changed elsewhere meanwhile, and the
    // listeners are made afresh so that they never double.
    Awake();
    _connections.clear();
    for (SettingsButton* button : settingsButtons) {
        if (!button) continue;
        _connections.push_back(
            button->ConnectOnSettingsButtonClick([this](SettingsType type) { HandleSettingsButtonClick(type); }));
    }
    if (privacyPolicy) _connections.push_back(privacyPolicy->ConnectClick([this] { OpenPrivacyPolicy(); }));
    if (termsOfUse) _connections.push_back(termsOfUse->ConnectClick([this] { OpenTermsOfUse(); }));
    if (exitButton) _connections.push_back(exitButton->ConnectClick([this] { Exit(); }));
    if (_keys)
        _connections.push_back(
            _keys->Subscribe(kKeysPriority, [this](const engine::input::KeyPress& press) { return OnKey(press); }));
}

void SettingsScreen::OnDisappear(quillfern::navigation::Completion onComplete) {
    // Dropped before the base class handles the disappearance, so a click or key arriving during
    // it no longer reaches this screen.
    _connections.clear();
    StackScreen::OnDisappear(std::move(onComplete));
}

void SettingsScreen::OnSettingsButtonClick(SettingsType type) {
    if (!_settingsService) return;
    auto& s = *_settingsService;
    switch (type) {
        case SettingsType::Vibration:
            s.SetVibrationStatus(!s.GetVibrationStatus());
            // The icon takes the status read back from the service, not the value just sent, so it
            // shows what the service really holds. The other two cases do the same.
            RefreshIcon(type, s.GetVibrationStatus());
            break;
        case SettingsType::Audio:
            s.SetMusicStatus(!s.GetMusicStatus());
            RefreshIcon(type, s.GetMusicStatus());
            break;
        case SettingsType::Sfx:
            s.SetSfxStatus(!s.GetSfxStatus());
            RefreshIcon(type, s.GetSfxStatus());
            break;
        default:
            // Thrown before PlayClick, so a type without a case changes nothing and makes no
            // sound.
            throw std::out_of_range("type");
    }
    PlayClick();
}

void SettingsScreen::HandleSettingsButtonClick(SettingsType type) {
    try {
        OnSettingsButtonClick(type);
    } catch (const std::out_of_range& e) {
        engine::log::Error(log_texts::kSettingsTypeOutOfRange, e.what(), static_cast<int>(type));
    }
}

void SettingsScreen::OpenPrivacyPolicy() {
    if (_config) OpenLink(_config->privacyPolicy);
}

void SettingsScreen::OpenTermsOfUse() {
    if (_config) OpenLink(_config->termsOfUse);
}

void SettingsScreen::OpenLink(const std::string& link) {
    // The press is answered with a sound even when the link is then refused.
    PlayClick();
    // The address is designer data: only a plain web address reaches the browser, and the
    // opener starts it without a shell.
    if (!engine::platform::IsOpenableUrl(link)) {
        engine::log::Warning(log_texts::kRefusedLink, link);
        return;
    }
    engine::log::Info(log_texts::kOpenLink, link);
    if (_urlOpener) _urlOpener->OpenUrl(link);
}

void SettingsScreen::Exit() {
    // Checked before the sound, so a second press after the screen has been popped is silent as
    // well.
    if (!IsOnTop()) return;
    PlayClick();
    PopIfOnTop();
}

bool SettingsScreen::OnBack() {
    if (!IsOnTop()) return false;
    Exit();
    // Exit may have popped the screen by now, so the answer rests on the check above and not on
    // asking again.
    return true;
}

bool SettingsScreen::OnKey(const engine::input::KeyPress& press) {
    if (!IsOnTop()) return false;
    using engine::input::Key;
    // Sorted out before the repeat test, so that a held arrow or Tab keeps moving on to other key
    // listeners.
    switch (press.key) {
        case Key::Tab:
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right:
            return false;
        default:
            break;
    }
    // Repeats are taken but not acted on: holding M toggles the music once instead of flickering
    // it, and nothing beneath sees the held key either.
    if (press.repeat) return true;
    switch (press.key) {
        case Key::M:
            HandleSettingsButtonClick(SettingsType::Audio);
            break;
        case Key::S:
            HandleSettingsButtonClick(SettingsType::Sfx);
            break;
        case Key::V:
            HandleSettingsButtonClick(SettingsType::Vibration);
            break;
        case Key::Escape:
            Exit();
            break;
        default:
            break;
    }
    // True marks the press as taken, also for keys that did nothing here.
    return true;
}

SettingsButton* SettingsScreen::FindButton(SettingsType type) const {
    for (SettingsButton* button : settingsButtons)
        if (button && button->GetSettingsType() == type) return button;
    return nullptr;
}

void SettingsScreen::RefreshIcon(SettingsType type, bool status) {
    // A type without a switch on the screen is skipped; its status can still be toggled by key.
    if (SettingsButton* button = FindButton(type)) button->SetButtonIcon(status);
}

void SettingsScreen::PlayClick() {
    if (!_audio) return;
    // Fetched at the first click and reused after that; if the service gives none, the next click
    // asks again.
    if (!_click) _click = _audio->GetSource(services::AudioSourceType::Click);
    if (_click) _click->PlayOneShot(_click->clip);
}

void SettingsScreen::FromJson(engine::scene::FieldReader& f) {
    f.ReadRefs("settingsButtons", settingsButtons);
    f.ReadRef("privacyPolicy", privacyPolicy);
    f.ReadRef("termsOfUse", termsOfUse);
    f.ReadRef("exitButton", exitButton);
    StackScreen::FromJson(f);
}

}  // namespace game::ui
