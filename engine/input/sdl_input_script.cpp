/*
 * Plays a script by turning its steps into SDL events, and records a run by turning SDL events
 * back into script lines. The player runs from the loop's pre-update signal and passes key, click,
 * hold and close steps through SdlInput::Handle. The recorder listens on SdlInput::onEvent and
 * holds back a left press until its release shows whether it was a click or a hold. Both take
 * their times from the loop's game time, so a replay needs the recorded frame lengths to put steps
 * on the same frames.
 */
#include "engine/input/sdl_input_script.h"

#include <cmath>

#include "engine/input/sdl_key_bindings.h"
#include "engine/loop/main_loop.h"

namespace engine::input {

namespace {

// Rounds to the nearest millisecond instead of cutting off: 0.0166 s gives 17, not 16. Play's
// half-millisecond slack counts on this.
std::int64_t Ms(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * 1000.0)); }

}  // namespace

SdlInputScriptPlayer::SdlInputScriptPlayer(InputScript script, SdlInput& input, loop::MainLoop& loop)
    : _script(std::move(script)), _input(input), _loop(loop) {
    // The lambda holds this, so the player must stay at one address while connected.
    _preUpdate = loop.OnPreUpdate().Connect([this](float) { Play(); });
}

std::optional<double> SdlInputScriptPlayer::NextFrame() {
    // Once the frames run out the index stays put, so further calls keep returning none.
    if (_nextFrame >= _script.frames.size()) return std::nullopt;
    return _script.frames[_nextFrame++];
}

SDL_Event SdlInputScriptPlayer::KeyEvent(ScriptKey key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    bool shift = false;
    // RawKey may set shift, which then travels as the left Shift modifier; that is enough for the
    // KMOD_SHIFT tests in ActionForKey and KeyOf.
    const SDL_Keycode code = SdlKeyFor(RawKey(key, &shift));
    e.key.keysym.sym = code;
    e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    return e;
}

SDL_Event SdlInputScriptPlayer::ButtonEvent(float x, float y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    // SDL's mouse events carry whole coordinates, so 10.6 becomes 11. The which field stays zero,
    // so the event does not look like a mouse event made from a touch.
    e.button.x = static_cast<Sint32>(std::lround(x));
    e.button.y = static_cast<Sint32>(std::lround(y));
    return e;
}

SDL_Event SdlInputScriptPlayer::WindowCloseEvent() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return e;
}

SDL_Event SdlInputScriptPlayer::QuitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

void SdlInputScriptPlayer::Play() {
    // Recorded times are rounded to whole milliseconds: half a millisecond of slack puts each on
    // the frame it was recorded in, and frames are far longer than that.
    const double nowMs = _loop.Time().time * 1000.0 + 0.5;
    // Due releases go before new steps, so a hold ending on the frame of the next press lets go of
    // the button first. A hold started below is first looked at here on the next call, which keeps
    // its press and release in separate calls however short it is.
    for (auto it = _releases.begin(); it != _releases.end();) {
        if (static_cast<double>(it->atMs) <= nowMs) {
            _input.Handle(ButtonEvent(it->x, it->y, false));
            it = _releases.erase(it);
        } else {
            ++it;
        }
    }
    // Steps play strictly in list order, several in one frame if due: with steps at 100, 100 and
    // 250 ms and nowMs at 120.5, the first two play and the third waits.
    while (_next < _script.steps.size() && static_cast<double>(_script.steps[_next].atMs) <= nowMs) {
        const ScriptStep& step = _script.steps[_next++];
        switch (step.kind) {
            case ScriptStep::Kind::Key:
                _input.Handle(KeyEvent(step.key, true));
                _input.Handle(KeyEvent(step.key, false));
                break;
            case ScriptStep::Kind::Click:
                _input.Handle(ButtonEvent(step.x, step.y, true));
                _input.Handle(ButtonEvent(step.x, step.y, false));
                break;
            case ScriptStep::Kind::Hold:
                _input.Handle(ButtonEvent(step.x, step.y, true));
                // The release counts from the step's own time, not from the frame that played the
                // press: a 300 ms hold at 1000 is due at 1300 even if the press went out at 1010.
                _releases.push_back({step.atMs + step.holdMs, step.x, step.y});
                break;
            // Returning leaves the steps after a quit unplayed in this frame, even those already
            // due. Close does the same.
            case ScriptStep::Kind::Quit: _loop.RequestQuit(); return;
            case ScriptStep::Kind::Close:
                _input.Handle(WindowCloseEvent());
                _input.Handle(QuitEvent());
                return;
            case ScriptStep::Kind::Screenshot:
                if (onScreenshot) onScreenshot(step.file);
                break;
        }
    }
}

SdlInputRecorder::SdlInputRecorder(const std::filesystem::path& file, SdlInput& input, const loop::MainLoop& loop)
    : _out(file, std::ios::binary | std::ios::trunc), _loop(loop) {
    // Checked before connecting, so a failed open leaves no listener behind.
    if (!_out) throw InputScriptError(file.string() + ": cannot write the recording");
    _events = input.onEvent.Connect([this](const SDL_Event& e) { OnEvent(e); });
}

SdlInputRecorder::~SdlInputRecorder() { _out.flush(); }

std::int64_t SdlInputRecorder::NowMs() const { return Ms(_loop.Time().time); }

void SdlInputRecorder::Write(const std::string& line) { _out << line << '\n'; }

// Not flushed here; the next event, Finish or the destructor does that.
void SdlInputRecorder::Frame(double seconds) { Write(FormatScriptFrame(seconds)); }

std::optional<ScriptKey> SdlInputRecorder::KeyOf(const SDL_Event& e) {
    // Auto-repeats are dropped, so a key held down is recorded as one press.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return std::nullopt;
    const auto key = KeyForSdl(e.key.keysym.sym);
    if (!key) return std::nullopt;
    // Only Tab cares for Shift.
    return ScriptKeyOf(*key, (e.key.keysym.mod & KMOD_SHIFT) != 0);
}

void SdlInputRecorder::OnEvent(const SDL_Event& e) {
    ScriptStep step;
    step.atMs = NowMs();
    switch (e.type) {
        case SDL_KEYDOWN:
            if (auto key = KeyOf(e)) {
                step.kind = ScriptStep::Kind::Key;
                step.key = *key;
                Write(FormatScriptStep(step));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Nothing is written yet, as the kind of step is known only at the release. SDL can
            // also send mouse events made from touches, marked with SDL_TOUCH_MOUSEID; those
            // presses are not recorded.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                _press = Press{step.atMs, _loop.Time().frame, static_cast<float>(e.button.x),
                               static_cast<float>(e.button.y)};
            break;
        case SDL_MOUSEBUTTONUP:
            // A release with no remembered press, such as one whose press came from a touch,
            // writes nothing.
            if (e.button.button == SDL_BUTTON_LEFT && _press) {
                step.atMs = _press->atMs;
                step.x = _press->x;
                step.y = _press->y;
                // Compares frame numbers, not times, because two short frames can round to the
                // same millisecond.
                if (_press->frame == _loop.Time().frame) {
                    step.kind = ScriptStep::Kind::Click;
                } else {
                    step.kind = ScriptStep::Kind::Hold;
                    // A press at 2000 ms released at 2350 becomes a 350 ms hold at 2000. The floor
                    // of 1 covers a hold across frames whose rounded times are equal.
                    step.holdMs = std::max<std::int64_t>(1, NowMs() - _press->atMs);
                }
                Write(FormatScriptStep(step));
                _press.reset();
            }
            break;
        case SDL_QUIT:
            if (!_quitWritten) {
                step.kind = ScriptStep::Kind::Quit;
                Write(FormatScriptStep(step));
                _quitWritten = true;
            }
            break;
        default: break;
    }
    // Flushed after each event, so a run that ends abruptly still leaves its steps in the file.
    _out.flush();
}

void SdlInputRecorder::Finish() {
    // Shares the flag with OnEvent, so the file gets one quit line even if Finish is called again.
    if (_quitWritten) return;
    ScriptStep quit;
    quit.kind = ScriptStep::Kind::Quit;
    quit.atMs = NowMs();
    Write(FormatScriptStep(quit));
    _quitWritten = true;
    _out.flush();
}

}  // namespace engine::input
