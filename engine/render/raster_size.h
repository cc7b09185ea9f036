#pragma once

namespace engine::scene {
class FieldReader;
}

namespace engine::render {

// Vector art is rasterised at most this many pixels a side: past it a single image takes
// gigabytes (20000 x 20000 pixels of 4 bytes is 1.6 GB) for no visible gain on any screen.
inline constexpr int kMaxRasterSize = 4096;

// Reads the "rasterSize" field (0: the file's own size). A negative size is an error; one above
// kMaxRasterSize is clamped to it with a warning naming the file and field.
void ReadRasterSize(scene::FieldReader& fields, int& rasterSize);

}  // namespace engine::render
