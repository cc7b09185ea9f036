/*
 * Builds the window, drawing, input and sound objects in dependency order and hooks them to one
 * main loop. The first choice, window or no window, decides the render device, the image codec and
 * the kind of fonts. Later objects take the device through _device, whichever it is, and are
 * handed references to earlier ones, so the order of construction matters.
 */
#include "engine/window/front_end.h"

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/loop/main_loop.h"
#include "engine/render/null_render_device.h"
#include "engine/render/sdl_font_backend.h"
#include "engine/render/sdl_image_codec.h"

namespace engine::window {

namespace {

// The null device draws nothing, so it is never given pixels: art is not decoded and text is
// measured but not rasterised.
std::unique_ptr<render::IFontBackend> FontsFor(bool window) {
    auto fonts = std::make_unique<render::SdlFontBackend>();
    if (window) return fonts;
    return std::make_unique<render::MeasureOnlyFontBackend>(std::move(fonts));
}

}  // namespace

// _window is declared before _text, so it is already set when FontsFor is told whether there is
// one; swapping the two members would break that.
FrontEnd::FrontEnd(const FrontEndOptions& o, loop::MainLoop& loop, scene::World& world)
    : _loop(loop), _window(o.headless ? nullptr : Window::Create(o.window)), _text(FontsFor(_window != nullptr)) {
    if (_window) {
        _device = &_window->Device();
        _images = std::make_unique<render::SdlImageCodec>();
    } else {
        // The null device gets the requested size, 540 x 960 by default, so the scaler below has
        // an output size even without a window.
        _nullDevice = std::make_unique<render::NullRenderDevice>(ui::Vec2{static_cast<float>(o.window.width),
                                                                          static_cast<float>(o.window.height)});
        _device = _nullDevice.get();
        _images = std::make_unique<render::NullImageCodec>();
    }
    _scaler.SetOutputSize(_device->OutputSize());
    _textures = std::make_unique<render::TextureCache>(*_device, *_images, o.dataRoot);
    _renderer = std::make_unique<render::SceneRenderer>(world, _text, *_textures);
    _presenter = std::make_unique<render::FramePresenter>(*_device, _scaler, *_images);
    _presenter->AddLayer(*_renderer, 0);

    _picker = std::make_unique<input::WorldPicker>(world, *_renderer);
    _router.AddSource(_renderer.get());
    _router.AddSource(_picker.get());
    _input = std::make_unique<input::SdlInput>(_window ? _window->Native() : nullptr, _device, _scaler, _router,
                                               _actions, &_keys);
    _focus = std::make_unique<input::KeyboardFocus>(_actions, _renderer->Ui());

    _tweens = std::make_unique<ui::TweenRunner>(loop);
    _audio = o.audio ? audio::OpenAudioBackend(o.dataRoot) : std::make_unique<audio::NullAudioBackend>(o.dataRoot);
    _mixer = std::make_unique<audio::AudioMixer>(*_audio);
    _mixer->Expose("musicVol", audio::AudioGroup::Music);
    _mixer->Expose("sfxVol", audio::AudioGroup::Sfx);

    _input->Attach(loop);
    if (o.draw) _presenter->Attach(loop);
    // After each frame's pass, the focus forgets buttons that went away.
    _focusRefresh = loop.OnEndOfFrame().Connect([this](float) { _focus->Refresh(); });
    if (o.screenshot.Wanted()) {
        // Quit is requested after a failed save too; ScreenshotSaved() then tells the two outcomes
        // apart.
        _presenter->RequestScreenshot(o.screenshot, [this](bool saved) {
            _screenshotSaved = saved;
            _loop.RequestQuit();
        });
    }
}

FrontEnd::~FrontEnd() {
    // Both steps run while every member is still alive: the end-of-frame handler uses _focus, and
    // the router was given _picker, which is declared after it and so destroyed before it.
    _focusRefresh.Reset();
    _router.CancelAll();
}

}  // namespace engine::window
