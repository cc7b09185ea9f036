#pragma once
#include <SDL.h>

#include <functional>
#include <map>

#include "engine/input/input_action.h"
#include "engine/input/input_keys.h"
#include "engine/platform/platform.h"
#include "engine/render/render_device.h"
#include "engine/signals/callback.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/pointer_router.h"

namespace engine::loop {
class MainLoop;
}

namespace engine::input {

// Reads SDL's events once per frame (the loop's pre-update phase): mouse and touch become
// pointer events in canvas units for the router, keys go to the raw key channel and, when no handler takes them there, become actions; and window events become
// focus, size and quit notices. It also serves as the platform's focus and quit source.
class SdlInput final : public platform::IAppEvents {
public:
    // window may be null (headless): pointers are then taken as already in output pixels. The
    // device draws into the window: its output size is the window's drawable size in pixels.
    SdlInput(SDL_Window* window, const render::IRenderDevice* device, ui::CanvasScaler& scaler,
             ui::PointerRouter& router, InputActions& actions, InputKeys* keys = nullptr);

    void Attach(loop::MainLoop& loop);
    // Drains the queue now.
    void Poll();
    // One event, as Poll would handle it (tests feed synthetic events here).
    void Handle(const SDL_Event& event);

    signals::Callback<ui::Vec2> onResized;  // new drawable size, pixels
    // Every event Handle takes, before it is handled: a recording of the run listens here.
    signals::Callback<const SDL_Event&> onEvent;
    // Asked next, when set: true keeps the event from the game (a debug overlay that has it).
    std::function<bool(const SDL_Event&)> takenByOverlay;

    bool IsFocused() const override { return _focused; }
    signals::Callback<bool>& FocusChanged() override { return _focusChanged; }
    signals::Callback<>& Quitting() override { return _quitting; }
    bool QuitRequested() const { return _quitRequested; }

private:
    // Pixels per point of the window (larger than 1 on high-DPI screens).
    ui::Vec2 PixelRatio() const;
    ui::Vec2 PixelSize() const;
    ui::Vec2 PointsToCanvas(float x, float y, ui::Vec2* screen) const;
    ui::Vec2 NormalizedToCanvas(float x, float y, ui::Vec2* screen) const;
    int FingerId(SDL_FingerID finger, bool create);

    SDL_Window* _window;
    const render::IRenderDevice* _device;
    ui::CanvasScaler& _scaler;
    ui::PointerRouter& _router;
    InputActions& _actions;
    InputKeys* _keys;
    bool _focused = true;
    bool _quitRequested = false;
    signals::Callback<bool> _focusChanged;
    signals::Callback<> _quitting;
    std::map<SDL_FingerID, int> _fingers;
    int _nextFinger = 1;
    signals::Connection _poll;
};

}  // namespace engine::input
