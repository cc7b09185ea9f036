#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::render {

// An image in memory: rows top to bottom without padding, each pixel one 32-bit 0xAARRGGBB value
// with straight (not premultiplied) alpha. Decoded art, rasterised text and frames read back all
// travel as one, so nothing above the back ends sees a library's image type.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    PixelBuffer() = default;
    PixelBuffer(int w, int h, std::uint32_t fill = 0)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(static_cast<std::size_t>(width) * height, fill) {}

    bool Empty() const { return width == 0 || height == 0; }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

}  // namespace engine::render
