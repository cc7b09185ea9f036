#pragma once
#include <functional>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/render_device.h"
#include "engine/render/screenshot.h"
#include "engine/signals/connection.h"
#include "engine/ui/canvas_scaler.h"

namespace engine::loop {
class MainLoop;
}

namespace engine::render {

// What a layer gets to draw one frame with.
struct FrameContext {
    IRenderDevice& device;
    Painter& painter;  // canvas units, letterboxed
    const ui::CanvasScaler& scaler;
    double gameTime = 0;
    float unscaledDelta = 0;
};

// Something drawn every frame: the world through its cameras, the screen canvases on top.
class IDrawLayer {
public:
    virtual ~IDrawLayer() = default;
    virtual void Draw(FrameContext& frame) = 0;
};

// Draws one frame at the end of every main-loop frame: clears (the letterbox bars), draws the
// layers in order inside the canvas viewport, takes a requested screenshot, presents.
class FramePresenter {
public:
    // The codec writes screenshots.
    FramePresenter(IRenderDevice& device, ui::CanvasScaler& scaler, IImageCodec& codec);

    ui::Color barColor = ui::Color::Black();
    ui::Color clearColor = ui::Color::FromBytes(20, 24, 36);

    // Lower orders draw first; equal orders in the order they were added.
    void AddLayer(IDrawLayer& layer, int order);
    void RemoveLayer(IDrawLayer& layer);

    // onTaken(saved) runs once, right after the screenshot frame (the app quits there).
    void RequestScreenshot(ScreenshotRequest request, std::function<void(bool)> onTaken);
    bool ScreenshotPending() const { return _screenshot.Wanted() && !_screenshotDone; }
    // The next frame drawn is also saved to file at size, whatever its time; onTaken(saved) runs
    // right after it and the run goes on. Several may wait for the same frame.
    void CaptureNextFrame(std::filesystem::path file, Vec2 size, std::function<void(bool)> onTaken);

    // Draws in the loop's end-of-frame phase from now on.
    void Attach(loop::MainLoop& loop);
    void DrawFrame(double gameTime, float unscaledDelta);

    IRenderDevice& Device() { return _device; }
    const ui::CanvasScaler& Scaler() const { return _scaler; }

private:
    IRenderDevice& _device;
    ui::CanvasScaler& _scaler;
    IImageCodec& _codec;
    struct Entry {
        IDrawLayer* layer;
        int order;
    };
    std::vector<Entry> _layers;
    ScreenshotRequest _screenshot;
    std::function<void(bool)> _onScreenshot;
    bool _screenshotDone = false;
    struct Capture {
        std::filesystem::path file;
        Vec2 size;
        std::function<void(bool)> onTaken;
    };
    std::vector<Capture> _captures;
    signals::Connection _endOfFrame;
};

}  // namespace engine::render
