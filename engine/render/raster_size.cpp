/*
 * Reads an optional size field and limits it to the maximum.
 */
#include "engine/render/raster_size.h"

#include <fmt/format.h>

#include "engine/scene/field_reader.h"

namespace engine::render {

void ReadRasterSize(scene::FieldReader& fields, int& rasterSize) {
    // Works on a copy, so the caller's value stays as it was when the read gives nothing. A size
    // of 5000 warns and becomes 4096.
    int size = rasterSize;
    if (!fields.Read("rasterSize", size, data::NonNegative<int>())) return;
    if (size > kMaxRasterSize) {
        fields.Warn("rasterSize", fmt::format("{} is more than the largest raster size {}; {} is used", size,
                                              kMaxRasterSize, kMaxRasterSize));
        size = kMaxRasterSize;
    }
    rasterSize = size;
}

}  // namespace engine::render
