#pragma once
#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/input/sdl_input.h"
#include "engine/signals/connection.h"

namespace engine::loop {
class MainLoop;
}

namespace engine::input {

// Plays a script into the input as SDL events, so that a scripted press takes the very path of a
// real one (key bindings, the pointer router, the keyboard focus). Steps are played in the
// pre-update phase of the first frame whose game time has reached them, after the frame's real
// events; a hold's release comes on the first frame its time has passed. A close is the two
// events SDL sends when the window's close button or the window manager closes the last window.
class SdlInputScriptPlayer {
public:
    // Where screenshot steps go (the game saves the picture and what goes with it); without it
    // they are skipped.
    std::function<void(const std::filesystem::path&)> onScreenshot;

    // Connects to the loop's pre-update: build it after the input has attached.
    SdlInputScriptPlayer(InputScript script, SdlInput& input, loop::MainLoop& loop);

    // The recorded length of the next frame; none once the recording's frames have run out (or
    // the script has none).
    std::optional<double> NextFrame();
    bool HasFrames() const { return !_script.frames.empty(); }
    // Steps not yet played.
    std::size_t Pending() const { return _script.steps.size() - _next; }

    static SDL_Event KeyEvent(ScriptKey key, bool down);
    static SDL_Event ButtonEvent(float x, float y, bool down);
    static SDL_Event WindowCloseEvent();
    static SDL_Event QuitEvent();

private:
    void Play();

    struct Release {
        std::int64_t atMs;
        float x, y;
    };

    InputScript _script;
    SdlInput& _input;
    loop::MainLoop& _loop;
    std::size_t _next = 0;
    std::size_t _nextFrame = 0;
    std::vector<Release> _releases;
    signals::Connection _preUpdate;
};

// Writes what the player does, in the script's format, with every frame's length, so that the run
// replays exactly (the same seed and a copy of its starting save). Keys are written when they
// are ones a script can press; a press and release of the left button in one frame is a click,
// one that spans frames a hold of that many milliseconds at the press's point.
class SdlInputRecorder {
public:
    // Throws InputScriptError when the file cannot be written.
    SdlInputRecorder(const std::filesystem::path& file, SdlInput& input, const loop::MainLoop& loop);
    ~SdlInputRecorder();

    // Before each frame runs, with the length it is given.
    void Frame(double seconds);
    // A regular end of the run: its quit line, unless the player's quit was already written.
    void Finish();

    static std::optional<ScriptKey> KeyOf(const SDL_Event& event);

private:
    void OnEvent(const SDL_Event& event);
    std::int64_t NowMs() const;
    void Write(const std::string& line);

    std::ofstream _out;
    const loop::MainLoop& _loop;
    struct Press {
        std::int64_t atMs;
        std::uint64_t frame;
        float x, y;
    };
    std::optional<Press> _press;
    bool _quitWritten = false;
    signals::Connection _events;
};

}  // namespace engine::input
