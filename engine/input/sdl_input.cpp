#include "engine/input/sdl_input.h"

#include "engine/input/sdl_key_bindings.h"
#include "engine/loop/main_loop.h"

namespace engine::input {

SdlInput::SdlInput(SDL_Window* window, const render::IRenderDevice* device, ui::CanvasScaler& scaler,
                   ui::PointerRouter& router, InputActions& actions, InputKeys* keys)
    : _window(window), _device(device), _scaler(scaler), _router(router), _actions(actions), _keys(keys) {}

ui::Vec2 SdlInput::PixelSize() const { return _device ? _device->OutputSize() : _scaler.OutputSize(); }

ui::Vec2 SdlInput::PixelRatio() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    const ui::Vec2 p = PixelSize();
    return {w > 0 ? p.x / static_cast<float>(w) : 1, h > 0 ? p.y / static_cast<float>(h) : 1};
}

void SdlInput::Attach(loop::MainLoop& loop) {
    _poll = loop.OnPreUpdate().Connect([this](float) { Poll(); });
}

void SdlInput::Poll() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

ui::Vec2 SdlInput::PointsToCanvas(float x, float y, ui::Vec2* screen) const {
    ui::Vec2 ratio = _window ? PixelRatio() : ui::Vec2{1, 1};
    ui::Vec2 pixels{x * ratio.x, y * ratio.y};
    if (screen) *screen = pixels;
    return _scaler.OutputToCanvas(pixels);
}

ui::Vec2 SdlInput::NormalizedToCanvas(float x, float y, ui::Vec2* screen) const {
    ui::Vec2 size = _window ? PixelSize() : _scaler.OutputSize();
    ui::Vec2 pixels{x * size.x, y * size.y};
    if (screen) *screen = pixels;
    return _scaler.OutputToCanvas(pixels);
}

int SdlInput::FingerId(SDL_FingerID finger, bool create) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    int id = _nextFinger++;
    _fingers[finger] = id;
    return id;
}

void SdlInput::Handle(const SDL_Event& e) {
    // What an overlay (the tuning panel) takes is neither the game's nor the recording's: played
    // back, a click on the panel would land on whatever lies under it.
    if (takenByOverlay && takenByOverlay(e)) return;
    onEvent(e);
    ui::Vec2 screen;
    switch (e.type) {
        case SDL_QUIT:
            if (!_quitRequested) {
                _quitRequested = true;
                _quitting();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!_focused) {
                        _focused = true;
                        _focusChanged(true);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (_focused) {
                        _focused = false;
                        _router.CancelAll();
                        _focusChanged(false);
                    }
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (_window) {
                        _scaler.SetOutputSize(PixelSize());
                        onResized(PixelSize());
                    }
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive on their own as finger events.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            ui::PointerButton b = e.button.button == SDL_BUTTON_RIGHT    ? ui::PointerButton::Right
                                  : e.button.button == SDL_BUTTON_MIDDLE ? ui::PointerButton::Middle
                                                                         : ui::PointerButton::Left;
            if (b != ui::PointerButton::Left) break;
            ui::Vec2 p = PointsToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y), &screen);
            if (e.type == SDL_MOUSEBUTTONDOWN) _router.Down(0, b, p, screen);
            else _router.Up(0, p, screen);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            ui::Vec2 p = PointsToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), &screen);
            _router.Move(0, p, screen);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            ui::Vec2 p = PointsToCanvas(static_cast<float>(mx), static_cast<float>(my), &screen);
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            _router.Scroll(p, screen, {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN: {
            ui::Vec2 p = NormalizedToCanvas(e.tfinger.x, e.tfinger.y, &screen);
            _router.Down(FingerId(e.tfinger.fingerId, true), ui::PointerButton::Touch, p, screen);
            break;
        }
        case SDL_FINGERMOTION: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id < 0) break;
            ui::Vec2 p = NormalizedToCanvas(e.tfinger.x, e.tfinger.y, &screen);
            _router.Move(id, p, screen);
            break;
        }
        case SDL_FINGERUP: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id < 0) break;
            ui::Vec2 p = NormalizedToCanvas(e.tfinger.x, e.tfinger.y, &screen);
            _router.Up(id, p, screen);
            _fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN: {
            if (_keys) {
                if (auto key = KeyForSdl(e.key.keysym.sym)) {
                    const bool moves = *key == Key::Tab || (*key >= Key::Up && *key <= Key::Right);
                    const KeyPress press{*key, (e.key.keysym.mod & KMOD_SHIFT) != 0, e.key.repeat != 0};
                    // A key a screen took is not also an action (an info modal's arrows page,
                    // they do not move the focus as well).
                    if ((!press.repeat || moves) && _keys->Dispatch(press)) break;
                }
            }
            if (auto action = ActionForKey(e.key.keysym.sym, e.key.keysym.mod)) {
                // Held keys repeat for moving the focus, never for spinning or going back.
                bool move = *action != InputAction::Spin && *action != InputAction::Back;
                if (!e.key.repeat || move) _actions.Dispatch(*action);
            }
            break;
        }
        default: break;
    }
}

}  // namespace engine::input
