/*
 * Creates the SDL window with its renderer and render device, and answers questions about size,
 * pixel density and display. Create works in stages, each needing the one before: video subsystem,
 * window, renderer, device. A stage that fails returns null, and the half-built Window then
 * releases what it already holds.
 */
#include "engine/window/window.h"

#include "engine/log/log.h"
#include "engine/window/log_texts.h"

namespace engine::window {

std::unique_ptr<Window> Window::Create(const WindowOptions& o) {
    // Touches also drive the mouse in SDL; the input layer reads touches itself and skips those.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The constructor is private, so std::make_unique cannot reach it.
    auto w = std::unique_ptr<Window>(new Window());
    w->_video = std::make_unique<sdl::SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!w->_video->Ok()) return nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    w->_videoDriver = driver ? driver : "";

    Uint32 flags = SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->_window.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags));
    if (!w->_window) {
        log::Error(log_texts::kCannotOpenWindow, SDL_GetError());
        return nullptr;
    }
    Uint32 rflags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!o.softwareRenderer) {
        // A failure here is not final: the handle stays empty and the software renderer is tried
        // next.
        w->_renderer.reset(SDL_CreateRenderer(w->_window.get(), -1, SDL_RENDERER_ACCELERATED | rflags));
    }
    if (!w->_renderer) {
        w->_renderer.reset(SDL_CreateRenderer(w->_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!w->_renderer) {
        log::Error(log_texts::kCannotCreateRenderer, SDL_GetError());
        return nullptr;
    }
    // Zeroed first, so a failed query leaves no name and no flags rather than garbage.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->_renderer.get(), &info);
    w->_rendererName = info.name ? info.name : "";
    // Both flags are read back from the renderer, since what was asked for may not be what was
    // created; the software path above does not even request vsync.
    w->_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    w->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    w->_device = std::make_unique<render::SdlRenderDevice>(w->_renderer.get());
    log::Info(log_texts::kWindowOpened, o.width, o.height, w->_videoDriver, w->_rendererName,
              w->_vsync ? " (vsync)" : "");
    return w;
}

Window::~Window() {
    // The device uses the renderer and the renderer belongs to the window, so they go in that
    // order. _video is declared first and is destroyed last, after this body.
    _device.reset();
    _renderer.reset();
    _window.reset();
}

std::uint32_t Window::Id() const { return SDL_GetWindowID(_window.get()); }

ui::Vec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

ui::Vec2 Window::PixelSize() const { return _device->OutputSize(); }

ui::Vec2 Window::PixelRatio() const {
    ui::Vec2 s = Size(), p = PixelSize();
    // With 1080 pixels across 540 points the ratio is 2; a zero size gives 1 instead of a division
    // by zero.
    return {s.x > 0 ? p.x / s.x : 1, s.y > 0 ? p.y / s.y : 1};
}

float Window::Dpi() const {
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(_window.get());
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0)) return 96.0f;
    return diagonal;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(_window.get(), title.c_str()); }

}  // namespace engine::window
