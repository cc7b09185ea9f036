// The shipped settings screen on a stack navigator, as the gear pushes it: the switches' icons,
// toggles, the two links and the exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/document.h"
#include "engine/input/input_keys.h"
#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/platform/fake_url_opener.h"
#include "engine/random/random.h"
#include "engine/render/text_label.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/window/front_end_components.h"
#include "game/services/i_settings_service.h"
#include "game/shell/scene_installers.h"
#include "game/ui/button.h"
#include "game/ui/settings/settings_button.h"
#include "game/ui/settings/settings_screen.h"
#include "game/ui/settings/settings_screen_button.h"
#include "libs/navigation/navigator_installer.h"

namespace {

using game::ui::SettingsButton;
using game::ui::SettingsScreen;
using game::ui::SettingsType;
using quillfern::navigation::StackNavigator;

// The three flags as the service keeps them, with every write written down.
struct FakeSettings final : game::services::ISettingsService {
    // Music starts off and the other two on, so the first icon check meets both states and a
    // screen that ignored the flags would show.
    bool vibration = true, music = false, sfx = true;
    std::vector<std::string> writes;
    // The comma runs the assignment first and then records the call. Setting a flag directly, as
    // one test does, leaves no entry in writes.
    void SetVibrationStatus(bool b) override { vibration = b, writes.push_back(b ? "VIBRATION on" : "VIBRATION off"); }
    void SetMusicStatus(bool b) override { music = b, writes.push_back(b ? "MUSIC on" : "MUSIC off"); }
    void SetSfxStatus(bool b) override { sfx = b, writes.push_back(b ? "SFX on" : "SFX off"); }
    bool GetVibrationStatus() const override { return vibration; }
    bool GetMusicStatus() const override { return music; }
    bool GetSfxStatus() const override { return sfx; }
};

// Gives each test a navigator with the shipped screen templates, backed by fake settings and a
// fake URL opener, so taps can be followed to the recorded writes and requests.
class SettingsScreenTest : public ::testing::Test {
protected:
    // The bindings are in place before the navigator is installed and the container started; the
    // navigator is resolved last, once it exists.
    SettingsScreenTest() {
        engine::window::RegisterFrontEndComponents(registry);
        game::shell::RegisterShellComponents(registry);
        world.Connect(loop);
        main.BindInstance(world);
        main.BindInstance(registry);
        main.BindInstance<engine::random::IGuidSource>(guids);
        main.BindInstance<game::services::ISettingsService>(settings);
        main.BindInstance(links);
        main.BindInstance<engine::platform::IUrlOpener>(opener);
        main.BindInstance(keys);
        // The shipped navigator settings, so a screen missing there fails here.
        const std::string file = "config/stack_navigator_settings.json";
        const auto document = engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / file, file);
        quillfern::navigation::StackNavigatorSettings loaded;
        for (const auto& reference : document.Root()["screenTemplates"].As<std::vector<std::string>>())
            loaded.screenTemplates.templates.push_back(templates.Load(reference));
        quillfern::navigation::InstallStackNavigator(main, "", world.CreateObject("Screens").Transform(), loaded);
        main.Start();
        navigator = &main.Resolve<StackNavigator>();
    }

    // A null button fails the test here instead of being dereferenced. The assertion leaves only
    // this helper, so the test body carries on after it.
    static void Click(game::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::ui::PointerEvent event;
        button->OnPointerClick(event);
    }
    // Returns null when the path is missing or the object there has no button, and Click turns
    // that into a failure.
    static game::ui::Button* ButtonOn(engine::scene::SceneObject& root, const char* path) {
        auto* found = root.Transform().Find(path);
        return found ? found->GameObject().GetComponent<game::ui::Button>() : nullptr;
    }
    // A missing row or label reads as "(none)", so it fails the comparison with ON or OFF instead
    // of crashing.
    static std::string State(SettingsScreen& screen, const char* row) {
        auto* found = screen.GameObject().Transform().Find(std::string("Panel/") + row + "/State");
        auto* label = found ? found->GameObject().GetComponent<engine::render::TextLabel>() : nullptr;
        return label ? label->Text() : "(none)";
    }
    static std::string Icon(SettingsScreen& screen, SettingsType type) {
        auto* button = screen.FindButton(type);
        return button ? button->ShownIcon() : "(none)";
    }

    // Members are destroyed in reverse order, so the world goes before the container, and both go
    // before the loop, registry and fakes they were given.
    engine::loop::MainLoop loop;
    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    engine::random::GuidSource guids{5};
    FakeSettings settings;
    // Bound as an instance that the test can still reach: the link test rewrites these two strings
    // between taps.
    game::ui::SettingsLinks links{"https://reelbound.example/privacy-policy", "https://reelbound.example/terms-of-use"};
    engine::platform::FakeUrlOpener opener;
    engine::input::InputKeys keys;
    engine::di::Container main{"Main"};
    engine::scene::World world;
    // Not owned here; it points at the navigator resolved from the container.
    StackNavigator* navigator = nullptr;
};

TEST_F(SettingsScreenTest, EachSwitchShowsItsStatusAndATapTwiceComesBack) {
    auto& screen = navigator->Push<SettingsScreen>();
    EXPECT_EQ(Icon(screen, SettingsType::Audio), "art/icons/button_music_off.svg");
    EXPECT_EQ(Icon(screen, SettingsType::Sfx), "art/icons/button_sound_on.svg");
    EXPECT_EQ(Icon(screen, SettingsType::Vibration), "art/icons/button_vibration.svg");
    EXPECT_EQ(State(screen, "Music"), "OFF");
    EXPECT_EQ(State(screen, "Vibration"), "ON");

    auto& root = screen.GameObject();
    Click(ButtonOn(root, "Panel/Music"));
    EXPECT_EQ(Icon(screen, SettingsType::Audio), "art/icons/button_music.svg");
    EXPECT_EQ(State(screen, "Music"), "ON");
    // The second tap must return to the first icon, which shows that the toggle works from the
    // current status rather than always writing on.
    Click(ButtonOn(root, "Panel/Music"));
    EXPECT_EQ(Icon(screen, SettingsType::Audio), "art/icons/button_music_off.svg");
    Click(ButtonOn(root, "Panel/Vibration"));
    Click(ButtonOn(root, "Panel/Sound"));
    // The list holds one entry per tap in tap order, so a tap that wrote twice or reached the
    // wrong switch would show.
    EXPECT_EQ(settings.writes, (std::vector<std::string>{"MUSIC on", "MUSIC off", "VIBRATION off", "SFX off"}));
    EXPECT_EQ(Icon(screen, SettingsType::Vibration), "art/icons/button_vibration_off.svg");
    EXPECT_EQ(Icon(screen, SettingsType::Sfx), "art/icons/button_sound_off.svg");
}

TEST_F(SettingsScreenTest, ExitPopsOnceAndAReusedScreenListensOnceWithFreshIcons) {
    auto& screen = navigator->Push<SettingsScreen>();
    auto& root = screen.GameObject();
    Click(ButtonOn(root, "Panel/Close"));
    // The second tap lands on a screen that is already popped and must do nothing.
    Click(ButtonOn(root, "Panel/Close"));
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_FALSE(screen.IsListening());

    navigator->Push<SettingsScreen>();
    EXPECT_TRUE(navigator->Current()->OnBack()) << "Escape closes it as the exit does";
    EXPECT_EQ(navigator->Current(), nullptr);

    // Set on the field and not through the setter, so writes stays empty and the new icon can come
    // only from reading the status again on the push.
    settings.music = true;  // changed while the screen was away
    auto& again = navigator->Push<SettingsScreen>();
    ASSERT_EQ(&again, &screen) << "the screen is pooled";
    EXPECT_EQ(Icon(again, SettingsType::Audio), "art/icons/button_music.svg");
    Click(ButtonOn(root, "Panel/Music"));
    // Music was on, so one tap writes off. A listener left over from an earlier push would add a
    // second entry, "MUSIC on".
    EXPECT_EQ(settings.writes, (std::vector<std::string>{"MUSIC off"})) << "one toggle per tap, not two";
}

TEST_F(SettingsScreenTest, AnUnknownSettingsTypeIsAnOutOfRangeErrorLoggedNotACrash) {
    auto& screen = navigator->Push<SettingsScreen>();
    // A value outside the switches the screen handles, reached by a cast.
    const auto bad = static_cast<SettingsType>(7);
    try {
        // The inner method throws, while HandleSettingsButtonClick below turns the same error into
        // a log entry. Both ways must leave the settings unwritten.
        screen.OnSettingsButtonClick(bad);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "type");
    }
    engine::log::Capture log;
    screen.HandleSettingsButtonClick(bad);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "out of range: type 7"));
    EXPECT_TRUE(settings.writes.empty());
}

TEST_F(SettingsScreenTest, KeysWorkTheSwitchesAndNothingBeneathTheModalGetsThem) {
    using engine::input::Key;
    int beneath = 0;  // the spin, at the screens' priority
    // Counts a key and reports it as handled, so beneath rises exactly when a key gets past the
    // screen.
    auto spin = keys.Subscribe(0, [&](const engine::input::KeyPress&) { return ++beneath, true; });
    auto press = [&](Key key) { return keys.Dispatch(engine::input::KeyPress{key}); };

    auto& screen = navigator->Push<SettingsScreen>();
    // Six keys are taken but three writes follow: M, V and S work switches, while Space, Enter and
    // the digit are swallowed with no effect on the settings.
    for (Key key : {Key::M, Key::V, Key::S, Key::Space, Key::Enter, Key::Digit3}) EXPECT_TRUE(press(key));
    EXPECT_EQ(settings.writes, (std::vector<std::string>{"MUSIC on", "VIBRATION off", "SFX off"}));
    EXPECT_EQ(Icon(screen, SettingsType::Audio), "art/icons/button_music.svg") << "a key takes the click's way";
    EXPECT_EQ(beneath, 0);
    // The press is still reported as handled, but by the subscriber beneath, whose count goes from
    // 0 to 1.
    EXPECT_TRUE(press(Key::Tab));
    EXPECT_EQ(beneath, 1) << "Tab and the arrows pass on";

    EXPECT_TRUE(press(Key::Escape));
    EXPECT_EQ(navigator->Current(), nullptr);
    // The same key that toggled music now goes to the subscriber beneath, so the count reaches 2
    // and the writes stay at three.
    EXPECT_TRUE(press(Key::M));
    EXPECT_EQ(beneath, 2) << "a closed screen takes no key";
    EXPECT_EQ(settings.writes.size(), 3u);
}

// A link and whether a tap on it should reach the opener.
struct LinkCase {
    const char* link;
    bool opened;
};

TEST_F(SettingsScreenTest, OnlyWebAddressesReachTheBrowser) {
    const LinkCase cases[] = {
        {"https://reelbound.example/privacy-policy", true},
        {"http://reelbound.example/terms", true},
        {"HTTPS://reelbound.example/upper", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://reelbound.example/x", false},
        {"https://reelbound.example/a b", false},
        // One argument to the opener, never a shell: nothing here is run.
        {"https://reelbound.example/$(reboot)", true},
        {"https://reelbound.example/\nrm", false},
        {"-https://reelbound.example", false},
        {"https://", false},
        {"", false},
    };
    // The screen is pushed once, before the links change, so the cases also show that the address
    // is read at the tap and not when the screen opens.
    auto& screen = navigator->Push<SettingsScreen>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        links.privacyPolicy = c.link;
        links.termsOfUse = c.link;
        // The opener's list grows over all the cases, so the size before the taps is subtracted to
        // count this case alone.
        const auto before = opener.Requested().size();
        engine::log::Capture log;
        Click(ButtonOn(screen.GameObject(), "Panel/PrivacyPolicy"));
        Click(ButtonOn(screen.GameObject(), "Panel/TermsOfUse"));
        // Both buttons carry the same link, so an accepted one adds two requests and a refused one
        // none. The scheme is matched without regard to case, and a scheme with nothing after it
        // is refused.
        EXPECT_EQ(opener.Requested().size() - before, c.opened ? 2u : 0u) << "a refused link never reaches the opener";
        EXPECT_EQ(log.Contains(engine::log::Level::Warning, "not an http or https address"), !c.opened);
    }
}

TEST_F(SettingsScreenTest, TheGearPushesOneSettingsScreen) {
    auto& gear = world.CreateObject("Gear");
    auto& button = gear.AddComponent<game::ui::Button>();
    auto& opens = gear.AddComponent<game::ui::SettingsScreenButton>();
    // The component is wired by hand instead of through the container, and its second dependency
    // is left null.
    opens.Construct(navigator, nullptr);
    opens.SetButton(&button);
    Click(&button);
    Click(&button);
    ASSERT_NE(dynamic_cast<SettingsScreen*>(navigator->Current()), nullptr);
    // A single pop must empty the stack. Had the second tap pushed another screen, one would still
    // be current after it.
    navigator->Pop();
    loop.Frame(1.0 / 60);
    EXPECT_EQ(navigator->Current(), nullptr) << "the second tap found the screen on top and pushed nothing";
}

}  // namespace
