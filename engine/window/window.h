#pragma once
#include <memory>
#include <string>

#include "engine/sdl/sdl_handles.h"
#include "engine/render/sdl_render_device.h"
#include "engine/sdl/sdl_subsystem.h"
#include "engine/window/window_options.h"

namespace engine::window {

// The game's window and its renderer: a hardware renderer when there is one, the software
// renderer otherwise (or when asked), high-DPI aware, vsync where the renderer has it.
class Window {
public:
    // Null (with the reason in the log) when there is no video at all; the caller then runs
    // headless with the null render device.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Native() const { return _window.get(); }
    std::uint32_t Id() const;
    render::SdlRenderDevice& Device() { return *_device; }
    // Window size in screen points, and its drawable size in pixels (larger on high-DPI).
    ui::Vec2 Size() const;
    ui::Vec2 PixelSize() const;
    // Pixels per point, to turn pointer positions (points) into drawable pixels.
    ui::Vec2 PixelRatio() const;
    // The diagonal dots per inch of the display the window is on; 96 when the system does not say.
    float Dpi() const;
    bool IsSoftware() const { return _software; }
    bool HasVsync() const { return _vsync; }
    const std::string& RendererName() const { return _rendererName; }
    const std::string& VideoDriver() const { return _videoDriver; }
    void SetTitle(const std::string& title);

private:
    Window() = default;
    std::unique_ptr<sdl::SdlSubsystem> _video;
    sdl::WindowHandle _window;
    sdl::RendererHandle _renderer;
    std::unique_ptr<render::SdlRenderDevice> _device;
    bool _software = false;
    bool _vsync = false;
    std::string _rendererName;
    std::string _videoDriver;
};

}  // namespace engine::window
