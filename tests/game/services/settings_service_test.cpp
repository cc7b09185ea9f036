/*
 * Checks that the settings service loads three flags, fills gaps with defaults, applies them to
 * vibration and audio, and writes them back. `Device` keeps one preferences store across launches
 * and rebuilds the registry and the settings each time; the settings reach the store through the
 * shared events. A table of stored texts covers loading, and a further test follows switches
 * through a relaunch. The vibration service is finally tested alone, through the log it writes.
 */
#include "game/services/settings_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "../persistence/fake_app_events.h"
#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/storage/preferences.h"
#include "game/persistence/data_containers_service.h"
#include "game/persistence/preferences_storage_provider.h"
#include "game/services/vibration_service.h"

namespace {

using game::services::SettingsConfig;
using game::services::SettingsService;
using game::services::VibrationService;

// The first key holds the flags. Under the second, the original text is kept when it could not be
// read as an object, before the defaults take its place.
constexpr const char* kKey = "SETTINGS/FLAGS";
constexpr const char* kUnreadable = "SETTINGS/FLAGS.unreadable";

// Music off by default, unlike the other two, so a test sees which default went where.
const SettingsConfig kDefaults{.vibrationStatus = true, .audioStatus = false, .sfxStatus = true};

// Keeps levels as the mixer does, in dB.
class FakeAudio final : public game::services::IAudioService {
public:
    // The settings only deal in levels, so the source half of the interface does nothing.
    engine::audio::AudioSource* GetSource(game::services::AudioSourceType) override { return nullptr; }
    void ReleaseSource(engine::audio::AudioSource*) override {}
    // The same scale as the mixer's: level 1 gives 0 dB, level 0 gives -80 dB, and values outside
    // 0..1 are clamped.
    void SetMusicLevel(float level) override { music = -80.0f + 80.0f * std::clamp(level, 0.0f, 1.0f); }
    void SetSFXLevel(float level) override { sfx = -80.0f + 80.0f * std::clamp(level, 0.0f, 1.0f); }
    float GetMusicLevel() const override { return music; }
    float GetSfxLevel() const override { return sfx; }
    // Not a level the setters can produce, so a test can tell that loading really set both groups.
    float music = 12345;
    float sfx = 12345;
};

// One installation: a store that outlives the runs, and per run a registry and fresh services.
struct Device {
    engine::storage::MemoryPreferences prefs;
    game::persistence::PreferencesStorageProvider provider{prefs};
    game::persistence::DataContainersEvent events;
    test_fakes::FakeAppEvents app;
    engine::loop::MainLoop loop;
    // Optional so that a launch can destroy the old run completely before it builds the next one.
    std::optional<game::persistence::DataContainersService> registry;
    VibrationService vibration;
    FakeAudio audio;
    std::optional<SettingsService> settings;

    // The settings go before the registry and are rebuilt after it, since `Initialize` needs the
    // registry already listening on `events`. Vibration and audio are reset by assignment, so a
    // level or permission seen afterwards was applied by this launch and is not left over from the
    // last. References from earlier launches must not be used any more.
    SettingsService& Launch() {
        settings.reset();
        registry.reset();
        vibration = VibrationService{};
        audio = FakeAudio{};
        registry.emplace(provider, events, app, loop);
        settings.emplace(events, vibration, audio, kDefaults);
        settings->Initialize();
        return *settings;
    }
};

// One stored text with the flags it must lead to, the text the store must hold afterwards, and
// whether the original is set aside.
struct StoredCase {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    bool vibration, music, sfx;
    const char* written;  // what the store holds right after loading
    bool backedUp;
};

class StoredSettings : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredSettings, LoadAppliesAndStoresEveryFlag) {
    const auto& c = GetParam();
    Device d;
    // A null text leaves the key absent, which is a different case from storing a text.
    if (c.stored) d.prefs.SetString(kKey, c.stored);
    engine::log::Capture log;
    auto& s = d.Launch();

    EXPECT_EQ(d.vibration.IsAvailable(), c.vibration);
    // Exact comparison works because flags only produce levels 1 and 0, whose results, 0 and -80,
    // are exact in a float.
    EXPECT_EQ(d.audio.music, c.music ? 0.0f : -80.0f);
    EXPECT_EQ(d.audio.sfx, c.sfx ? 0.0f : -80.0f);
    EXPECT_EQ(s.GetVibrationStatus(), c.vibration);
    EXPECT_EQ(s.GetMusicStatus(), c.music);
    EXPECT_EQ(s.GetSfxStatus(), c.sfx);
    // Read directly after the launch with no switch used, so loading itself must have stored the
    // completed flags.
    EXPECT_EQ(d.prefs.GetString(kKey), c.written);
    // Stops on a mismatch, since the lines below make sense only with a backup present. The cases
    // with a backup all have a stored text to compare it to.
    ASSERT_EQ(d.prefs.HasKey(kUnreadable), c.backedUp);
    if (c.backedUp) {
        EXPECT_EQ(d.prefs.GetString(kUnreadable), c.stored) << "the player's text is kept aside";
        EXPECT_TRUE(log.Contains(engine::log::Level::Error, kKey));
    }
}

// Two kinds of damage are kept apart. In a readable object each member is judged alone: a missing,
// null or non-boolean one takes its default, even 0, which does not count as false, while its
// neighbours keep their values. Text that is no JSON object gives three defaults and a backup. A
// complete set keeps its stored member order; a completed one is written as VIBRATION, MUSIC, SFX.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredSettings,
    ::testing::Values(
        StoredCase{"NothingStored", nullptr, true, false, true, R"({"VIBRATION":true,"MUSIC":false,"SFX":true})", false},
        StoredCase{"EmptyText", "", true, false, true, R"({"VIBRATION":true,"MUSIC":false,"SFX":true})", false},
        StoredCase{"EmptyObject", "{}", true, false, true, R"({"VIBRATION":true,"MUSIC":false,"SFX":true})", false},
        StoredCase{"AllKept", R"({"VIBRATION":false,"MUSIC":true,"SFX":false})", false, true, false,
                   R"({"VIBRATION":false,"MUSIC":true,"SFX":false})", false},
        StoredCase{"AllKeptInAnyOrder", R"({"SFX":false,"MUSIC":true,"VIBRATION":false})", false, true, false,
                   R"({"SFX":false,"MUSIC":true,"VIBRATION":false})", false},
        StoredCase{"MissingMembersTakeDefaults", R"({"MUSIC":true})", true, true, true,
                   R"({"VIBRATION":true,"MUSIC":true,"SFX":true})", false},
        StoredCase{"NonBooleanMembersTakeDefaults", R"({"VIBRATION":0,"MUSIC":"yes","SFX":false})", true, false, false,
                   R"({"VIBRATION":true,"MUSIC":false,"SFX":false})", false},
        StoredCase{"NullMemberTakesItsDefault", R"({"VIBRATION":null,"MUSIC":true,"SFX":true})", true, true, true,
                   R"({"VIBRATION":true,"MUSIC":true,"SFX":true})", false},
        StoredCase{"UnknownMemberDropped", R"({"VIBRATION":false,"MUSIC":false,"SFX":false,"LOUD":true})", false,
                   false, false, R"({"VIBRATION":false,"MUSIC":false,"SFX":false})", false},
        StoredCase{"UnreadableText", R"({"VIBRATION":fal)", true, false, true,
                   R"({"VIBRATION":true,"MUSIC":false,"SFX":true})", true},
        StoredCase{"NotAnObject", "[true,false,true]", true, false, true,
                   R"({"VIBRATION":true,"MUSIC":false,"SFX":true})", true},
        StoredCase{"Null", "null", true, false, true, R"({"VIBRATION":true,"MUSIC":false,"SFX":true})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, EverySwitchIsAppliedStoredAndSurvivesARelaunch) {
    Device d;
    auto& s = d.Launch();
    // Each switch is checked right after its call: the device follows at once, and the stored text
    // changes in that one member.
    s.SetVibrationStatus(false);
    EXPECT_FALSE(d.vibration.IsAvailable());
    EXPECT_EQ(d.prefs.GetString(kKey), R"({"VIBRATION":false,"MUSIC":false,"SFX":true})");
    s.SetSfxStatus(false);
    EXPECT_EQ(d.audio.sfx, -80.0f);
    EXPECT_EQ(d.prefs.GetString(kKey), R"({"VIBRATION":false,"MUSIC":false,"SFX":false})");

    // The sound button twice: back where it was, and written each time.
    s.SetMusicStatus(!s.GetMusicStatus());
    EXPECT_TRUE(s.GetMusicStatus());
    EXPECT_EQ(d.prefs.GetString(kKey), R"({"VIBRATION":false,"MUSIC":true,"SFX":false})");
    s.SetMusicStatus(!s.GetMusicStatus());
    EXPECT_FALSE(s.GetMusicStatus());
    EXPECT_EQ(d.prefs.GetString(kKey), R"({"VIBRATION":false,"MUSIC":false,"SFX":false})");
    // Leaves all three flags opposite to their defaults, so the relaunch below cannot pass by
    // falling back to them.
    s.SetMusicStatus(true);

    // From here `s` belongs to the finished run; only `again` may be used.
    auto& again = d.Launch();
    EXPECT_FALSE(d.vibration.IsAvailable());
    EXPECT_EQ(d.audio.music, 0.0f);
    EXPECT_EQ(d.audio.sfx, -80.0f);
    EXPECT_TRUE(again.GetMusicStatus());
    EXPECT_FALSE(again.GetSfxStatus());
}

// Permission starts off and has to be granted. While it is missing, a call leaves no trace in the
// log, which is how these checks observe it.
TEST(Vibration, APatternIsLoggedOnlyWhileAllowed) {
    VibrationService v;
    engine::log::Capture log;
    EXPECT_FALSE(v.IsAvailable()) << "nothing plays before the settings allow it";
    v.Vibrate("Selection");
    EXPECT_FALSE(log.Contains(engine::log::Level::Info, "Selection"));
    v.SetVibrationAvailability(true);
    v.Vibrate("Selection");
    EXPECT_TRUE(log.Contains(engine::log::Level::Info, "Vibration: Selection"));
    v.SetVibrationAvailability(false);
    // A different pattern from the one above, because the capture still holds the earlier
    // "Selection" line and could not show that nothing new was logged.
    v.Vibrate("Heavy");
    EXPECT_FALSE(log.Contains(engine::log::Level::Info, "Heavy"));
}

}  // namespace
