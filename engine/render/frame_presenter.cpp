/*
 * Runs the drawing of a frame from the first clear to the final present. The scaler is brought up
 * to date with the output size first, since the viewport, painter and clip derive from it. Layers
 * then draw in order, pending captures and the timed screenshot are saved, and the frame is shown.
 */
#include "engine/render/frame_presenter.h"

#include <algorithm>

#include "engine/loop/main_loop.h"

namespace engine::render {

FramePresenter::FramePresenter(IRenderDevice& device, ui::CanvasScaler& scaler, IImageCodec& codec)
    : _device(device), _scaler(scaler), _codec(codec) {}

void FramePresenter::AddLayer(IDrawLayer& layer, int order) {
    // Finds the first entry with a higher order, so an equal order goes after those already there:
    // adding 5 to 0, 5, 10 gives 0, 5, 5, 10.
    auto at = std::upper_bound(_layers.begin(), _layers.end(), order, [](int o, const Entry& e) { return o < e.order; });
    _layers.insert(at, Entry{&layer, order});
}

void FramePresenter::RemoveLayer(IDrawLayer& layer) {
    std::erase_if(_layers, [&](const Entry& e) { return e.layer == &layer; });
}

void FramePresenter::RequestScreenshot(ScreenshotRequest request, std::function<void(bool)> onTaken) {
    _screenshot = std::move(request);
    _onScreenshot = std::move(onTaken);
    _screenshotDone = false;
}

void FramePresenter::CaptureNextFrame(std::filesystem::path file, Vec2 size, std::function<void(bool)> onTaken) {
    _captures.push_back({std::move(file), size, std::move(onTaken)});
}

void FramePresenter::Attach(loop::MainLoop& loop) {
    // The handler refers to this presenter and to the loop, so both must outlive the connection.
    _endOfFrame = loop.OnEndOfFrame().Connect([this, &loop](float) {
        DrawFrame(loop.Time().time, loop.Time().unscaledDeltaTime);
    });
}

void FramePresenter::DrawFrame(double gameTime, float unscaledDelta) {
    _device.SetTarget(nullptr);
    _scaler.SetOutputSize(_device.OutputSize());
    const Rect viewport = _scaler.Viewport();
    _device.SetClip(std::nullopt);
    const Vec2 output = _device.OutputSize();
    const bool noBars = viewport.x <= 0 && viewport.y <= 0 && viewport.Right() >= output.x && viewport.Bottom() >= output.y;
    if (noBars && clearColor.a >= 1) {
        // The canvas covers the whole window: one clear, not a second pass over every pixel.
        _device.Clear(clearColor.ToColor32());
    } else {
        _device.Clear(barColor.ToColor32());
        _device.FillRect(viewport, clearColor.ToColor32());
    }

    Painter painter(_device, viewport.Position(), _scaler.ScaleFactor());
    painter.PushClip(_scaler.CanvasRect());
    FrameContext frame{_device, painter, _scaler, gameTime, unscaledDelta};
    // A copy: a layer may add or remove layers while drawing (a screen that closes itself).
    auto layers = _layers;
    // A layer removed during this pass is still in the copy and still drawn, so it must stay alive
    // until the pass ends.
    for (auto& e : layers) {
        e.layer->Draw(frame);
        // A layer may have switched the target or clip on the device; the next one starts again
        // from the screen and the canvas clip.
        _device.SetTarget(nullptr);
        _device.SetClip(painter.CurrentClip());
    }
    painter.PopClip();
    _device.SetClip(std::nullopt);

    // Taken first and moved out: a callback may ask for the next frame's capture.
    auto captures = std::move(_captures);
    // A moved-from vector has no guaranteed content, so it is emptied before callbacks can add to
    // it.
    _captures.clear();
    for (auto& capture : captures) {
        const bool saved = SaveScreenshot(_device, _codec, viewport, capture.file, capture.size);
        if (capture.onTaken) capture.onTaken(saved);
    }
    // Game time is in seconds: with afterMs at 1500, the first frame at 1.5 s or later is taken.
    if (ScreenshotPending() && gameTime * 1000.0 >= _screenshot.afterMs) {
        // Set before saving, so a failed save is reported once and not tried again.
        _screenshotDone = true;
        bool saved = SaveScreenshot(_device, _codec, viewport, _screenshot.file, _screenshot.size);
        if (_onScreenshot) _onScreenshot(saved);
    }
    _device.Present();
}

}  // namespace engine::render
