#pragma once
#include "engine/render/image_codec.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::render {

// PNG, SVG and the other formats SDL_image reads; PNG written by SDL_image too.
class SdlImageCodec final : public IImageCodec {
public:
    std::optional<PixelBuffer> Decode(const std::filesystem::path& file, int width, int height,
                                      std::string& error) override;
    bool SavePng(const PixelBuffer& image, const PixelRect& part, int width, int height,
                 const std::filesystem::path& file, std::string& error) override;
};

// The pixels of a surface in any format, as a pixel buffer; nothing when SDL cannot convert it.
std::optional<PixelBuffer> ToPixelBuffer(SDL_Surface& surface);
// A surface that uses the buffer's pixels in place (the buffer must outlive it).
sdl::SurfaceHandle WrapPixels(const PixelBuffer& image);

}  // namespace engine::render
