#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/pixel_buffer.h"

namespace engine::render {

// Image files to pixels and pixels to PNG files: the thin image back end. The SDL_image codec
// does both; the null codec reads no pixels at all, for a device that would throw them away.
class IImageCodec {
public:
    virtual ~IImageCodec() = default;

    // The file's pixels. Formats that scale (SVG) are rasterised at width x height (0: the
    // image's own size on that side). Nothing, with the reason in error, when it cannot be read.
    virtual std::optional<PixelBuffer> Decode(const std::filesystem::path& file, int width, int height,
                                              std::string& error) = 0;
    // Writes the part of image inside part, scaled to width x height, as a PNG file. False, with
    // the reason in error, when it cannot.
    virtual bool SavePng(const PixelBuffer& image, const PixelRect& part, int width, int height,
                         const std::filesystem::path& file, std::string& error) = 0;
};

// For headless runs: the null render device keeps only sizes and draws nothing, so decoding art
// would be work thrown away. A file that cannot be opened is still refused, so a missing image
// is reported the same way with or without a window; one that opens stands in as a single pixel.
class NullImageCodec final : public IImageCodec {
public:
    std::optional<PixelBuffer> Decode(const std::filesystem::path& file, int width, int height,
                                      std::string& error) override;
    bool SavePng(const PixelBuffer& image, const PixelRect& part, int width, int height,
                 const std::filesystem::path& file, std::string& error) override;
};

}  // namespace engine::render
