/*
 * Turns image files into ARGB8888 pixel buffers and writes part of a buffer as a PNG. Decode
 * passes the loaded surface through ToPixelBuffer, which converts it if needed and copies it out.
 * SavePng goes the other way with WrapPixels, which borrows the pixels without a copy. On failure
 * the SDL error text goes into the caller's string.
 */
#include "engine/render/sdl_image_codec.h"

#include <SDL_image.h>

#include <cstring>

namespace engine::render {

std::optional<PixelBuffer> ToPixelBuffer(SDL_Surface& surface) {
    // Text arrives in our layout already; anything else is converted first.
    sdl::SurfaceHandle converted;
    SDL_Surface* argb = &surface;
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return std::nullopt;
        argb = converted.get();
    }
    PixelBuffer out(argb->w, argb->h);
    if (out.Empty()) return out;
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int y = 0; y < out.height; ++y) {
        // Copied row by row, because a surface's pitch may be larger than width * 4 while the
        // buffer has no gaps between rows.
        std::memcpy(&out.At(0, y), static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    return out;
}

sdl::SurfaceHandle WrapPixels(const PixelBuffer& image) {
    // SDL never writes through a surface used only as a blit or texture source.
    return sdl::SurfaceHandle(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()),
                                                                 image.width, image.height, 32, image.width * 4,
                                                                 SDL_PIXELFORMAT_ARGB8888));
}

std::optional<PixelBuffer> SdlImageCodec::Decode(const std::filesystem::path& file, int width, int height,
                                                 std::string& error) {
    sdl::SurfaceHandle surface;
    auto ext = file.extension().string();
    // Only an SVG is drawn at the requested width and height; other formats keep their own size.
    if (ext == ".svg" || ext == ".SVG") {
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            surface.reset(IMG_LoadSizedSVG_RW(rw, width, height));
            // The SVG loader leaves the stream open, so it is closed here.
            SDL_RWclose(rw);
        }
    } else {
        surface.reset(IMG_Load(file.c_str()));
    }
    std::optional<PixelBuffer> pixels;
    if (surface) pixels = ToPixelBuffer(*surface);
    // SDL_image shares SDL's error text, so this also covers a failed conversion or file open.
    if (!pixels) error = IMG_GetError();
    return pixels;
}

bool SdlImageCodec::SavePng(const PixelBuffer& image, const PixelRect& part, int width, int height,
                            const std::filesystem::path& file, std::string& error) {
    sdl::SurfaceHandle frame = WrapPixels(image);
    sdl::SurfaceHandle out = sdl::NewArgbSurface(width, height);
    if (!frame || !out) {
        error = SDL_GetError();
        return false;
    }
    // Without this the frame's alpha would blend it into the empty surface instead of copying it
    // unchanged.
    SDL_SetSurfaceBlendMode(frame.get(), SDL_BLENDMODE_NONE);
    SDL_Rect src{part.x, part.y, part.width, part.height};
    SDL_Rect dst{0, 0, width, height};
    // Equal sizes need no scaling: a 540 x 960 part saved at 540 x 960 is a plain blit.
    int rc = (src.w == width && src.h == height) ? SDL_BlitSurface(frame.get(), &src, out.get(), &dst)
                                                 : SDL_BlitScaled(frame.get(), &src, out.get(), &dst);
    if (rc != 0) {
        error = SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(out.get(), file.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine::render
