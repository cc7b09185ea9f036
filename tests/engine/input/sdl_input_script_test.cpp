#include "engine/input/sdl_input_script.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/main_loop.h"
#include "support/temp_dir.h"

namespace engine::input {
namespace {

// The input as the front end builds it, headless, with every event it takes written down with
// the game time it came at.
struct InputRig {
    loop::MainLoop loop;
    ui::CanvasScaler scaler;
    ui::PointerRouter router;
    InputActions actions;
    InputKeys keys;
    SdlInput input{nullptr, nullptr, scaler, router, actions, &keys};
    std::vector<std::string> events;
    signals::Connection seen, spin;

    InputRig() {
        scaler.SetOutputSize({540, 960});
        input.Attach(loop);
        seen = input.onEvent.Connect([this](const SDL_Event& e) {
            const auto ms = static_cast<long long>(std::llround(loop.Time().time * 1000));
            switch (e.type) {
                case SDL_KEYDOWN: events.push_back(fmt::format("{} down {}", ms, SDL_GetKeyName(e.key.keysym.sym))); break;
                case SDL_MOUSEBUTTONDOWN: events.push_back(fmt::format("{} press {},{}", ms, e.button.x, e.button.y)); break;
                case SDL_MOUSEBUTTONUP: events.push_back(fmt::format("{} release {},{}", ms, e.button.x, e.button.y)); break;
                default: break;
            }
        });
        spin = actions.Subscribe(0, [this](InputAction a) {
            events.push_back(std::string("action ") + std::string(ActionName(a)));
            return true;
        });
    }
};

// A press an overlay takes reaches neither the game nor the listeners that record the run.
TEST(SdlInput, EventsAnOverlayTakesAreNotPassedOn) {
    InputRig rig;
    rig.input.takenByOverlay = [](const SDL_Event& e) { return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP; };
    rig.input.Handle(SdlInputScriptPlayer::ButtonEvent(100, 200, true));
    rig.input.Handle(SdlInputScriptPlayer::ButtonEvent(100, 200, false));
    EXPECT_TRUE(rig.events.empty());
    rig.input.takenByOverlay = nullptr;
    rig.input.Handle(SdlInputScriptPlayer::ButtonEvent(100, 200, true));
    EXPECT_EQ(rig.events, std::vector<std::string>{"0 press 100,200"});
}

TEST(SdlInputScriptPlayer, PlaysEachStepOnTheFirstFrameThatReachedItThroughTheRealInputPath) {
    InputRig rig;
    SdlInputScriptPlayer player(ParseInputScript("{\"at_ms\":500,\"key\":\"space\"}\n"
                                                 "{\"at_ms\":900,\"click\":[270,880]}\n"
                                                 "{\"at_ms\":1200,\"hold\":[10,20],\"ms\":800}\n"
                                                 "{\"at_ms\":3000,\"quit\":true}\n",
                                                 "s"),
                                rig.input, rig.loop);
    EXPECT_FALSE(player.HasFrames());
    // Frames of 100 ms: each step lands on the frame its time is reached in.
    while (!rig.loop.QuitRequested() && rig.loop.Time().time < 10) rig.loop.Frame(0.1);
    EXPECT_EQ(rig.events, (std::vector<std::string>{"500 down Space", "action Spin", "900 press 270,880",
                                                     "900 release 270,880", "1200 press 10,20", "2000 release 10,20"}));
    EXPECT_TRUE(rig.loop.QuitRequested());
    EXPECT_NEAR(rig.loop.Time().time, 3.0, 1e-9) << "the quit is asked for on its own frame";
    EXPECT_EQ(player.Pending(), 0u);
}

// A close comes as SDL tells a window closed from outside (the window event, then SDL_QUIT): the
// input's regular quit, not the script's own; screenshot lines go to the game and the run goes on.
TEST(SdlInputScriptPlayer, ACloseIsTheWindowsQuitAndAScreenshotLineLetsTheRunGoOn) {
    InputRig rig;
    SdlInputScriptPlayer player(ParseInputScript("{\"at_ms\":300,\"screenshot\":\"a.png\"}\n"
                                                 "{\"at_ms\":500,\"close\":true}\n"
                                                 "{\"at_ms\":600,\"key\":\"space\"}\n",
                                                 "s"),
                                rig.input, rig.loop);
    std::vector<std::string> shots;
    player.onScreenshot = [&](const std::filesystem::path& file) {
        shots.push_back(fmt::format("{} {}", std::llround(rig.loop.Time().time * 1000), file.string()));
    };
    bool quitting = false;
    auto heard = rig.input.Quitting().Connect([&] { quitting = true; });
    while (!rig.input.QuitRequested() && rig.loop.Time().time < 10) rig.loop.Frame(0.1);
    EXPECT_EQ(shots, std::vector<std::string>{"300 a.png"});
    EXPECT_TRUE(quitting);
    EXPECT_FALSE(rig.loop.QuitRequested()) << "the window's quit, not the script's";
    EXPECT_NEAR(rig.loop.Time().time, 0.5, 1e-9);
    EXPECT_EQ(player.Pending(), 1u) << "nothing after the close is played in its frame";
}

// Raw keys reach their handlers by priority, each taken once; a key nobody takes as a raw key
// goes on to its action, and a letter held down acts once.
TEST(SdlInputScriptPlayer, ScriptedKeysReachRawKeyHandlersByPriorityBeforeActions) {
    InputRig rig;
    auto low = rig.keys.Subscribe(1, [&](KeyPress k) {
        rig.events.push_back("tabs " + std::string(KeyName(k.key)));
        return k.key >= Key::Digit1 && k.key <= Key::Digit5;
    });
    auto modal = rig.keys.Subscribe(30, [&](KeyPress k) {
        rig.events.push_back("modal " + std::string(KeyName(k.key)));
        return k.key == Key::L || k.key == Key::Left;
    });
    SdlInputScriptPlayer player(ParseInputScript("{\"at_ms\":0,\"key\":\"L\"}\n"
                                                 "{\"at_ms\":0,\"key\":\"3\"}\n"
                                                 "{\"at_ms\":0,\"key\":\"left\"}\n"
                                                 "{\"at_ms\":0,\"key\":\"escape\"}\n",
                                                 "s"),
                                rig.input, rig.loop);
    rig.loop.Frame(0.1);
    SDL_Event held = SdlInputScriptPlayer::KeyEvent(ScriptKey::L, true);
    held.key.repeat = 1;
    rig.input.Handle(held);
    EXPECT_EQ(rig.events, (std::vector<std::string>{"100 down L", "modal l", "100 down 3", "modal 3", "tabs 3",
                                                     "100 down Left", "modal left", "100 down Escape", "modal escape",
                                                     "tabs escape", "action Back", "100 down L"}));
}

// A run recorded while it was played replays to the same events on the same frames when its
// frame lengths are replayed too, and its recording of the replay is the recording itself.
TEST(SdlInputRecorder, ARecordedRunReplaysToTheSameEventsAndTheSameRecording) {
    test_support::TempDir dir;
    // Uneven frames, as a window gives them.
    const std::vector<double> frames{0.016, 0.017, 0.033, 0.016, 0.2, 0.016, 0.05, 0.016, 0.3, 0.016};
    std::vector<std::string> played;
    {
        InputRig rig;
        SdlInputRecorder recorder(dir / "played.jsonl", rig.input, rig.loop);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            recorder.Frame(frames[i]);
            rig.loop.Frame(frames[i]);
            // The player's own events, as SDL would hand them over during the frame.
            if (i == 1) rig.input.Handle(SdlInputScriptPlayer::KeyEvent(ScriptKey::Space, true));
            if (i == 2) {
                rig.input.Handle(SdlInputScriptPlayer::ButtonEvent(100, 200, true));
                rig.input.Handle(SdlInputScriptPlayer::ButtonEvent(100, 200, false));
            }
            if (i == 3) rig.input.Handle(SdlInputScriptPlayer::ButtonEvent(5, 6, true));
            if (i == 6) rig.input.Handle(SdlInputScriptPlayer::ButtonEvent(5, 6, false));
            if (i == 7) {
                SDL_Event unbound{};
                unbound.type = SDL_KEYDOWN;
                unbound.key.keysym.sym = SDLK_F5;
                rig.input.Handle(unbound);
            }
        }
        recorder.Finish();
        played = rig.events;
    }
    const std::string recording = test_support::ReadFile(dir / "played.jsonl");
    EXPECT_NE(recording.find("{\"at_ms\":33,\"key\":\"space\"}"), std::string::npos) << recording;
    EXPECT_NE(recording.find("\"click\":[100,200]"), std::string::npos) << recording;
    EXPECT_NE(recording.find("\"hold\":[5,6],\"ms\":266"), std::string::npos) << recording;
    EXPECT_EQ(recording.find("F5"), std::string::npos) << "a key the game ignores is not written";

    InputRig replay;
    SdlInputScriptPlayer player(LoadInputScript(dir / "played.jsonl"), replay.input, replay.loop);
    SdlInputRecorder again(dir / "replayed.jsonl", replay.input, replay.loop);
    ASSERT_TRUE(player.HasFrames());
    while (!replay.loop.QuitRequested()) {
        const auto frame = player.NextFrame();
        ASSERT_TRUE(frame.has_value()) << "the quit comes with the last recorded frame";
        again.Frame(*frame);
        replay.loop.Frame(*frame);
    }
    again.Finish();
    // The unbound key was the player's and is not replayed; everything else is.
    std::erase_if(played, [](const std::string& e) { return e.ends_with(" down F5"); });
    EXPECT_EQ(replay.events, played);
    EXPECT_EQ(test_support::ReadFile(dir / "replayed.jsonl"), recording);
}

}  // namespace
}  // namespace engine::input
