#pragma once
#include <filesystem>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/input/input_action.h"
#include "engine/input/input_keys.h"
#include "engine/input/keyboard_focus.h"
#include "engine/input/sdl_input.h"
#include "engine/input/world_picker.h"
#include "engine/render/frame_presenter.h"
#include "engine/render/image_codec.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text_engine.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/tween.h"
#include "engine/window/sdl_url_opener.h"
#include "engine/window/window.h"

namespace engine::loop {
class MainLoop;
}

namespace engine::window {

struct FrontEndOptions {
    WindowOptions window;
    bool headless = false;  // no window: the null render device (tests, servers)
    bool audio = true;      // false: the null sound back end whatever devices exist
    // false: no frame is drawn, not even into the null device (a simulator has nobody to look
    // and nothing to click); the game's own logic runs the same.
    bool draw = true;
    render::ScreenshotRequest screenshot;
    std::filesystem::path dataRoot;  // relative art and sound paths are looked up here
};

// Everything the game needs to be seen, heard and played, wired to one main loop and world:
//   pre-update:  SDL events -> pointer router (canvases, then world colliders), raw keys, then key actions
//   update:      tweens (game and unscaled time)
//   end of frame: the scene renderer draws through the presenter; a requested screenshot is
//                 saved and the loop is asked to quit
// Without a display (or headless) it falls back to the null render device and keeps working;
// headless, it starts no SDL subsystem and decodes no art.
class FrontEnd {
public:
    FrontEnd(const FrontEndOptions& options, loop::MainLoop& loop, scene::World& world);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    bool HasWindow() const { return static_cast<bool>(_window); }
    Window* GetWindow() { return _window.get(); }
    render::IRenderDevice& Device() { return *_device; }
    render::IImageCodec& Images() { return *_images; }
    ui::CanvasScaler& Scaler() { return _scaler; }
    render::TextEngine& Text() { return _text; }
    render::TextureCache& Textures() { return *_textures; }
    render::SceneRenderer& Renderer() { return *_renderer; }
    render::FramePresenter& Presenter() { return *_presenter; }
    ui::PointerRouter& Pointers() { return _router; }
    input::InputActions& Actions() { return _actions; }
    input::InputKeys& Keys() { return _keys; }
    input::SdlInput& Input() { return *_input; }
    input::KeyboardFocus& Focus() { return *_focus; }
    ui::TweenRunner& Tweens() { return *_tweens; }
    audio::IAudioBackend& Audio() { return *_audio; }
    audio::AudioMixer& Mixer() { return *_mixer; }
    platform::IUrlOpener& UrlOpener() { return _urls; }
    // Set once the screenshot frame has been handled: whether the file was written.
    std::optional<bool> ScreenshotSaved() const { return _screenshotSaved; }

private:
    loop::MainLoop& _loop;
    std::unique_ptr<Window> _window;
    std::unique_ptr<render::IRenderDevice> _nullDevice;
    render::IRenderDevice* _device = nullptr;
    std::unique_ptr<render::IImageCodec> _images;
    ui::CanvasScaler _scaler;
    render::TextEngine _text;
    std::unique_ptr<render::TextureCache> _textures;
    std::unique_ptr<render::SceneRenderer> _renderer;
    std::unique_ptr<render::FramePresenter> _presenter;
    ui::PointerRouter _router;
    std::unique_ptr<input::WorldPicker> _picker;
    input::InputActions _actions;
    input::InputKeys _keys;
    std::unique_ptr<input::SdlInput> _input;
    std::unique_ptr<input::KeyboardFocus> _focus;
    std::unique_ptr<ui::TweenRunner> _tweens;
    std::unique_ptr<audio::IAudioBackend> _audio;
    std::unique_ptr<audio::AudioMixer> _mixer;
    SdlUrlOpener _urls;
    std::optional<bool> _screenshotSaved;
    signals::Connection _focusRefresh, _pointerHidesFocus;
};

}  // namespace engine::window
