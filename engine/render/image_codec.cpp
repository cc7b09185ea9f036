/*
 * Image codec for runs without a window: decoding checks that the file opens, and saving is
 * refused with a reason.
 */
#include "engine/render/image_codec.h"

#include <fstream>

namespace engine::render {

std::optional<PixelBuffer> NullImageCodec::Decode(const std::filesystem::path& file, int, int, std::string& error) {
    // No bytes are read, so a file that opens passes whatever its format.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "Couldn't open " + file.string();
        return std::nullopt;
    }
    return PixelBuffer(1, 1, 0xffffffffu);
}

bool NullImageCodec::SavePng(const PixelBuffer&, const PixelRect&, int, int, const std::filesystem::path&,
                             std::string& error) {
    error = "no image writer in a run without a window";
    return false;
}

}  // namespace engine::render
