#include "engine/render/screenshot.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/log/log.h"

namespace engine::render {

bool SaveScreenshot(IRenderDevice& device, const Rect& viewport, const std::filesystem::path& file, Vec2 size) {
    SurfaceHandle frame = device.ReadPixels();
    if (!frame) {
        log::Error("Cannot take a screenshot: this renderer has no pixels to read");
        return false;
    }
    SDL_Rect src{static_cast<int>(std::lround(viewport.x)), static_cast<int>(std::lround(viewport.y)),
                 static_cast<int>(std::lround(viewport.width)), static_cast<int>(std::lround(viewport.height))};
    SDL_Rect whole{0, 0, frame->w, frame->h};
    SDL_IntersectRect(&src, &whole, &src);
    int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    SurfaceHandle out = NewArgbSurface(w, h);
    if (!out) {
        log::Error("Cannot take a screenshot: {}", SDL_GetError());
        return false;
    }
    SDL_SetSurfaceBlendMode(frame.get(), SDL_BLENDMODE_NONE);
    SDL_Rect dst{0, 0, w, h};
    int rc = (src.w == w && src.h == h) ? SDL_BlitSurface(frame.get(), &src, out.get(), &dst)
                                        : SDL_BlitScaled(frame.get(), &src, out.get(), &dst);
    if (rc != 0) {
        log::Error("Cannot take a screenshot: {}", SDL_GetError());
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (IMG_SavePNG(out.get(), file.c_str()) != 0) {
        log::Error("Cannot write screenshot {}: {}", file.string(), IMG_GetError());
        return false;
    }
    log::Info("Screenshot saved to {}", file.string());
    return true;
}

}  // namespace engine::render
