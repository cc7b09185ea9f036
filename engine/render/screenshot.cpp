/*
 * Saves the part of the current frame inside the canvas viewport as a PNG: the device supplies the
 * pixels, the crop is worked out here, and the codec scales and writes it.
 */
#include "engine/render/screenshot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/render/log_texts.h"

namespace engine::render {

bool SaveScreenshot(IRenderDevice& device, IImageCodec& codec, const Rect& viewport, const std::filesystem::path& file,
                    Vec2 size) {
    std::optional<PixelBuffer> frame = device.ReadPixels();
    if (!frame) {
        log::Error(log_texts::kScreenshotWithoutPixels);
        return false;
    }
    // The viewport in whole pixels, inside the frame.
    const int left = std::max(0, static_cast<int>(std::lround(viewport.x)));
    const int top = std::max(0, static_cast<int>(std::lround(viewport.y)));
    // Clamping the edges rather than the width keeps the crop right: x = -10 with width 100 gives
    // left 0 and right 90 in a wide enough frame, so 90 pixels are taken.
    const int right = std::min(frame->width, static_cast<int>(std::lround(viewport.x)) +
                                                 static_cast<int>(std::lround(viewport.width)));
    const int bottom = std::min(frame->height, static_cast<int>(std::lround(viewport.y)) +
                                                   static_cast<int>(std::lround(viewport.height)));
    // A viewport wholly outside the frame would give a negative size here; it becomes zero.
    const PixelRect part{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    if (file.has_parent_path()) {
        std::error_code ec;
        // An error here is dropped; if the folder cannot be used, SavePng fails and its reason is
        // logged.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::string error;
    if (!codec.SavePng(*frame, part, w, h, file, error)) {
        log::Error(log_texts::kCannotWriteScreenshot, file.string(), error);
        return false;
    }
    log::Info(log_texts::kScreenshotSaved, file.string());
    return true;
}

}  // namespace engine::render
