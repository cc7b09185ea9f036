#pragma once
#include <filesystem>

#include "engine/render/image_codec.h"
#include "engine/render/render_device.h"

namespace engine::render {

// --screenshot FILE --screenshot-after-ms N: once N ms of game time have passed, the next drawn
// frame is saved (what the window shows, letterbox excluded, scaled to size) and the game quits.
struct ScreenshotRequest {
    std::filesystem::path file;
    double afterMs = 0;
    Vec2 size{540, 960};

    bool Wanted() const { return !file.empty(); }
};

// Reads the current target's pixels, crops them to the canvas viewport (output pixels), scales
// to size and writes a PNG through the codec. False (and an error in the log) when anything fails.
bool SaveScreenshot(IRenderDevice& device, IImageCodec& codec, const Rect& viewport, const std::filesystem::path& file,
                    Vec2 size);

}  // namespace engine::render
