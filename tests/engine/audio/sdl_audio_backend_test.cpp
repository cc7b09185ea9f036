/*
 * Opens the audio backend on SDL's dummy driver and takes one clip through loading, looping and
 * stopping, then checks that bad input gives -1 and a logged error.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log/log.h"

namespace engine::audio {
namespace {

TEST(AudioBackend, WithoutADeviceEverythingStillWorks) {
    // Has to come before the backend opens, since SDL picks its driver when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = OpenAudioBackend();
    ClipId clip = backend->LoadClip(std::filesystem::path(REELBOUND_DATA_DIR) / "audio/click.wav");
    ASSERT_GE(clip, 0);
    EXPECT_EQ(backend->LoadClip(std::filesystem::path(REELBOUND_DATA_DIR) / "audio/click.wav"), clip);
    // Looping keeps the voice alive until Stop, so the check does not depend on the clip's length.
    VoiceId loop = backend->Play(clip, AudioGroup::Music, 1, true);
    EXPECT_TRUE(backend->IsPlaying(loop));
    backend->Stop(loop);
    EXPECT_FALSE(backend->IsPlaying(loop));
    log::Capture capture;
    EXPECT_EQ(backend->LoadClip("/nonexistent.wav"), -1);
    EXPECT_EQ(backend->Play(-1, AudioGroup::Sfx, 1, false), -1);
    EXPECT_TRUE(capture.Contains(log::Level::Error, "Cannot load sound"));
}

}  // namespace
}  // namespace engine::audio
