/*
 * Drives the audio service over a real mixer and a silent backend, checking decibel levels, the
 * sources built from templates, and the music loop. `Sound` wires one complete set: backend, mixer
 * with both volumes exposed, world, registry and container must be ready before the service is
 * built from them. `Installation` puts the settings service on top, keeping the preferences across
 * launches while the services are rebuilt, so stored flags can be followed down to mixer levels.
 * Volumes are read back through the mixer's parameters as well as through the service, and
 * destroyed sources are counted only after the world has been flushed.
 */
#include "game/services/audio_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "../persistence/fake_app_events.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/data/document.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "game/persistence/data_containers_service.h"
#include "game/services/game_music.h"
#include "game/persistence/preferences_storage_provider.h"
#include "game/services/settings_service.h"
#include "game/services/vibration_service.h"

namespace {

using engine::audio::AudioGroup;
using engine::audio::AudioSource;
using game::services::AudioConfig;
using game::services::AudioService;
using game::services::AudioSourceType;

// The flags live under this key as one JSON object, which the tests below read and overwrite
// directly to compare the exact text.
constexpr const char* kKey = "SETTINGS/FLAGS";

// The path is used twice: joined to the data directory to find the asset, and alone, relative, as
// the document's second argument.
AudioConfig ShippedAudioConfig() {
    const std::string file = "config/audio_config.json";
    return AudioConfig::FromRecord(
        engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / file, file).Root());
}

// The platform's sound as a window has it (the mixer exposing both volumes), over silence.
struct Sound {
    // Members are built in declaration order and several take an earlier one: the mixer needs the
    // backend, the template reader needs the registry. Keep that order when adding to them.
    engine::audio::NullAudioBackend backend{REELBOUND_DATA_DIR};
    engine::audio::AudioMixer mixer{backend};
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    engine::di::Container container{"audio"};
    engine::scene::SceneObject* sourcesContainer = nullptr;
    // Optional because the service can only be built at the end of the constructor body, once the
    // parameters, the component type and the parent object exist.
    std::optional<AudioService> service;

    explicit Sound(AudioConfig config = ShippedAudioConfig()) {
        // The tests ask the mixer for "musicVol" and "sfxVol" literally, so these two constants
        // have to keep those spellings or `Mixer` reports a failed read.
        mixer.Expose(std::string(AudioService::kMusicVolMixerParam), AudioGroup::Music);
        mixer.Expose(std::string(AudioService::kSFXVolMixerParam), AudioGroup::Sfx);
        // The template reader works with this registry, so the component type has to be in it
        // before the service makes a source from a template.
        registry.Register<AudioSource>("AudioSource");
        container.BindInstance<engine::audio::IAudioBackend>(backend);
        world.CreateScene("Main");
        sourcesContainer = &world.CreateObject("AudioSourcesContainer");
        // The service is handed this member, not the constructor's argument, so it is filled
        // first.
        configHolder = std::move(config);
        service.emplace(container, mixer, configHolder, *sourcesContainer, world, registry, templates);
    }
    float Mixer(std::string_view parameter) const {
        // Far outside the -80 to 0 range of real levels. A failed expectation does not stop the
        // function, so after a failed read this number comes back and cannot pass for a level.
        float db = 12345;
        EXPECT_TRUE(mixer.GetFloat(parameter, db));
        return db;
    }
    AudioConfig configHolder;
};

// One input level with what it must become. The decibels are -80 + 80 * level after clamping to
// 0..1, and the gain is 10^(dB / 20): level 0.5 gives -40 dB and a gain of 0.01. At -80 dB the
// gain is expected to be 0, not 0.0001.
struct LevelCase {
    const char* name;
    float level;
    float decibels;
    float gain;
};

class AudioLevels : public ::testing::TestWithParam<LevelCase> {};

// The getters return decibels although the setters take a 0..1 level, so a value read back cannot
// be passed to the setter again.
TEST_P(AudioLevels, ALevelIsSetOnTheMixerInDecibelsAndReadBackSo) {
    const auto& c = GetParam();
    Sound s;
    s.service->SetMusicLevel(c.level);
    EXPECT_FLOAT_EQ(s.Mixer("musicVol"), c.decibels);
    EXPECT_FLOAT_EQ(s.service->GetMusicLevel(), c.decibels);
    EXPECT_NEAR(s.backend.GroupGain(AudioGroup::Music), c.gain, 1e-4);
    // Music is set first while the effects group still has its initial 0 dB, so a setter that
    // touched both groups would show here in the cases whose result is not 0 dB.
    EXPECT_FLOAT_EQ(s.Mixer("sfxVol"), 0) << "the other group is left alone";

    s.service->SetSFXLevel(c.level);
    EXPECT_FLOAT_EQ(s.Mixer("sfxVol"), c.decibels);
    EXPECT_FLOAT_EQ(s.service->GetSfxLevel(), c.decibels);
    EXPECT_NEAR(s.backend.GroupGain(AudioGroup::Sfx), c.gain, 1e-4);
}

// -3 and 7 are pulled to the ends of the range. NaN compares false with both bounds, so an
// ordinary clamp would let it through; it has to end as silence. The names become parts of test
// names, where spaces are not allowed.
INSTANTIATE_TEST_SUITE_P(
    Audio, AudioLevels,
    ::testing::Values(LevelCase{"Off", 0, -80, 0}, LevelCase{"Full", 1, 0, 1}, LevelCase{"Half", 0.5f, -40, 0.01f},
                      LevelCase{"QuarterIsLinearInDecibels", 0.25f, -60, 0.001f},
                      LevelCase{"BelowZeroClamps", -3, -80, 0}, LevelCase{"AboveOneClamps", 7, 0, 1},
                      LevelCase{"NotANumberIsSilence", std::numeric_limits<float>::quiet_NaN(), -80, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Audio, EverySoundKindIsASourceUnderTheContainerObjectPlayingItsClip) {
    Sound s;
    struct Expected {
        AudioSourceType type;
        AudioGroup group;
        bool loop;
    };
    for (const Expected e : {Expected{AudioSourceType::Music, AudioGroup::Music, true},
                             Expected{AudioSourceType::Click, AudioGroup::Sfx, false},
                             Expected{AudioSourceType::ReelSpin, AudioGroup::Sfx, false},
                             Expected{AudioSourceType::ReelStop, AudioGroup::Sfx, false},
                             Expected{AudioSourceType::Hit, AudioGroup::Sfx, false},
                             Expected{AudioSourceType::Victory, AudioGroup::Sfx, false}}) {
        SCOPED_TRACE(static_cast<int>(e.type));
        AudioSource* source = s.service->GetSource(e.type);
        // Stops the test on null, because the lines that follow dereference the source.
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->GameObject().Transform().Parent(), &s.sourcesContainer->Transform());
        EXPECT_EQ(source->group, e.group);
        EXPECT_EQ(source->loop, e.loop);
        EXPECT_GE(s.backend.LoadClip(source->clip), 0) << source->clip << " is a file";
        source->Play();
        // On the silent backend a one-shot already reads as not playing right after `Play`, so the
        // looping music is the one kind here that shows a voice was really taken.
        EXPECT_EQ(source->IsPlaying(), e.loop) << "the source was given the platform's voices";
        s.service->ReleaseSource(source);
    }
    // Releasing leaves the objects to be removed by the world's flush, so the children are counted
    // after it.
    s.world.FlushDestroyed();
    EXPECT_EQ(s.sourcesContainer->Transform().ChildCount(), 0u) << "released sources are gone";
}

// A kind can lack a source in two ways, listed without a template or not listed at all, and
// callers get null for both. Handing that null back to `ReleaseSource` is allowed and leaves the
// other kinds working.
TEST(Audio, AKindWithoutATemplateHasNoSource) {
    AudioConfig config;
    config.audioSources = {{AudioSourceType::Example, ""}, {AudioSourceType::Click, "templates/audio/click.json"}};
    Sound s(config);
    EXPECT_EQ(s.service->GetSource(AudioSourceType::Example), nullptr) << "an item without a template";
    EXPECT_EQ(s.service->GetSource(AudioSourceType::Hit), nullptr) << "no item at all";
    s.service->ReleaseSource(nullptr);
    EXPECT_NE(s.service->GetSource(AudioSourceType::Click), nullptr);
}

TEST(Audio, TheMusicLoopsFromTheStartOnTheMusicGroupUntilTheEnd) {
    Sound s;
    {
        // The inner scope ends the music's life before the last check: its destruction has to
        // release the source, with no explicit stop call.
        game::services::GameMusic music(*s.service);
        music.Initialize();
        // Starting again while the loop plays must not add a second source, or the child count
        // below would be 2.
        music.Initialize();
        EXPECT_TRUE(music.IsPlaying());
        ASSERT_EQ(s.sourcesContainer->Transform().ChildCount(), 1u) << "one loop, however often it starts";
        auto* source = s.sourcesContainer->Transform().GetChild(0).GameObject().GetComponent<AudioSource>();
        EXPECT_EQ(source->group, AudioGroup::Music);
        // The switch turns the group down; the loop itself goes on.
        s.service->SetMusicLevel(0);
        EXPECT_TRUE(music.IsPlaying());
        EXPECT_EQ(s.backend.GroupGain(AudioGroup::Music), 0);
    }
    s.world.FlushDestroyed();
    EXPECT_EQ(s.sourcesContainer->Transform().ChildCount(), 0u);
}

// The settings over the real mixer: music off by default, the other two on.
struct Installation {
    // The preferences stand for the device's storage and outlive each launch; the optionals
    // further down belong to a single run.
    engine::storage::MemoryPreferences prefs;
    game::persistence::PreferencesStorageProvider provider{prefs};
    game::persistence::DataContainersEvent events;
    test_fakes::FakeAppEvents app;
    engine::loop::MainLoop loop;
    const game::services::SettingsConfig defaults{.vibrationStatus = true, .audioStatus = false, .sfxStatus = true};
    std::optional<game::persistence::DataContainersService> registry;
    std::optional<game::services::VibrationService> vibration;
    std::optional<Sound> sound;
    std::optional<game::services::SettingsService> settings;

    // Starts a new run on the same preferences. Settings go first because they were built on the
    // vibration and sound services about to be replaced. The registry comes back before the
    // settings, which reach the store only through `events`, so it has to be there when
    // `Initialize` loads. The returned reference belongs to this run and must not be used after
    // the next launch.
    game::services::SettingsService& Launch() {
        settings.reset();
        registry.reset();
        sound.reset();
        vibration.emplace();
        sound.emplace();
        registry.emplace(provider, events, app, loop);
        settings.emplace(events, *vibration, *sound->service, defaults);
        settings->Initialize();
        return *settings;
    }
};

TEST(Audio, FirstStartAppliesTheDefaultsToTheMixerAndASecondStartTheStoredFlags) {
    Installation device;
    auto& first = device.Launch();
    EXPECT_TRUE(device.vibration->IsAvailable());
    // A flag becomes a level of 0 or 1: music off is -80 dB, effects on is 0 dB.
    EXPECT_FLOAT_EQ(device.sound->Mixer("musicVol"), -80);
    EXPECT_FLOAT_EQ(device.sound->Mixer("sfxVol"), 0);
    EXPECT_FALSE(first.GetMusicStatus());
    // The first start also writes the defaults out, without a switch having been touched.
    EXPECT_EQ(device.prefs.GetString(kKey), R"({"VIBRATION":true,"MUSIC":false,"SFX":true})");

    // Written while the first run is still alive. Tearing that run down inside `Launch` must not
    // put its old flags back over this text, and each flag is the opposite of its default so that
    // a default cannot pass for a stored value.
    device.prefs.SetString(kKey, R"({"VIBRATION":false,"MUSIC":true,"SFX":false})");
    auto& second = device.Launch();
    EXPECT_FALSE(device.vibration->IsAvailable());
    EXPECT_FLOAT_EQ(device.sound->Mixer("musicVol"), 0);
    EXPECT_FLOAT_EQ(device.sound->Mixer("sfxVol"), -80);
    EXPECT_TRUE(second.GetMusicStatus());
    EXPECT_FALSE(second.GetSfxStatus());
}

TEST(Audio, TheSoundSwitchTwiceComesBackAndStoresEachTime) {
    Installation device;
    auto& s = device.Launch();
    // The setter changes the mixer and the stored text at once, with no save call or frame in
    // between, and leaves the other two members as they were.
    s.SetMusicStatus(!s.GetMusicStatus());
    EXPECT_FLOAT_EQ(device.sound->Mixer("musicVol"), 0);
    EXPECT_EQ(device.prefs.GetString(kKey), R"({"VIBRATION":true,"MUSIC":true,"SFX":true})");
    s.SetMusicStatus(!s.GetMusicStatus());
    EXPECT_FLOAT_EQ(device.sound->Mixer("musicVol"), -80);
    EXPECT_EQ(device.prefs.GetString(kKey), R"({"VIBRATION":true,"MUSIC":false,"SFX":true})");
}

}  // namespace
