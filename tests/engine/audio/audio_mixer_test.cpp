/*
 * Checks the decibel conversion, the mixer's named volume parameters and a source component's
 * playback state, using a null backend whose group gains and play count can be read back. A level
 * set by parameter name becomes a gain on the backend's group, where the test looks for it. A
 * source needs its backend from Construct before Play has any effect.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine::audio {
namespace {

TEST(AudioMixer, DecibelsMapToGain) {
    struct Case { float db; float gain; };
    // By 10^(dB/20), -20 gives 0.1 and 6.0206 gives 2; -80 and below are expected at 0, within the
    // tolerance.
    const Case cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-80, 0}, {-200, 0}, {6.0206f, 2}};
    for (auto& c : cases) EXPECT_NEAR(DecibelsToGain(c.db), c.gain, 1e-4) << c.db;
    // NaN fails every ordered comparison, so a plain threshold check would let it through to the
    // output.
    EXPECT_EQ(DecibelsToGain(std::nanf("")), 0);
    EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3);
    EXPECT_EQ(GainToDecibels(0), kSilentDecibels);
    // The round trip starts above -80, because a gain of 0 cannot tell which level it came from.
    for (float db : {-79.0f, -30.0f, -3.0f, 0.0f}) EXPECT_NEAR(GainToDecibels(DecibelsToGain(db)), db, 1e-3);
}

TEST(AudioMixer, ExposedParametersSetTheirGroupsGain) {
    NullAudioBackend backend;
    AudioMixer mixer(backend);
    mixer.Expose("musicVol", AudioGroup::Music);
    mixer.Expose("sfxVol", AudioGroup::Sfx);
    // The settings' level 0..1 maps linearly onto -80..0 dB.
    for (float level : {0.0f, 0.5f, 1.0f}) {
        ASSERT_TRUE(mixer.SetFloat("musicVol", -80 + 80 * level));
        float db = 0;
        ASSERT_TRUE(mixer.GetFloat("musicVol", db));
        EXPECT_FLOAT_EQ(db, -80 + 80 * level);
        EXPECT_FLOAT_EQ(backend.GroupGain(AudioGroup::Music), DecibelsToGain(db));
    }
    // Sfx is exposed but not yet set, so it shows that the Music changes stayed in their own
    // group.
    EXPECT_FLOAT_EQ(backend.GroupGain(AudioGroup::Sfx), 1);
    float unchanged = 1;
    EXPECT_FALSE(mixer.SetFloat("masterVol", -10));
    EXPECT_FALSE(mixer.GetFloat("masterVol", unchanged));
    EXPECT_EQ(unchanged, 1);
    mixer.SetFloat("sfxVol", -500);  // clamped
    float db = 0;
    mixer.GetFloat("sfxVol", db);
    EXPECT_EQ(db, kSilentDecibels);
}

TEST(AudioSource, PlaysLoopsAndStopsWhenDisabled) {
    NullAudioBackend backend(REELBOUND_DATA_DIR);
    scene::World world;
    auto& o = world.CreateObject("Music");
    auto& source = o.AddComponent<AudioSource>();
    source.clip = "audio/music_loop.wav";
    source.group = AudioGroup::Music;
    source.loop = true;
    source.Play();  // not injected yet: nothing, no crash
    EXPECT_FALSE(source.IsPlaying());
    source.Construct(&backend);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.PlayOneShot("audio/coin.wav");
    // The loop and the one-shot make 2; the Play before Construct was not counted.
    EXPECT_EQ(backend.PlayCount(), 2);
    o.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace engine::audio
