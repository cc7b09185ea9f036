#pragma once
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/render/render_device.h"
#include "engine/ui/layout_group.h"

// Triangles for images: whole, nine-sliced (corners keep their size, edges and centre stretch)
// and filled (a health bar's horizontal fill, a cooldown's radial wipe), with texture
// coordinates cut to match so the art is never squashed.
namespace engine::render {

using ui::Padding;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial90: the corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
// Radial180: the edge 0 bottom, 1 left, 2 top, 3 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.
struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1;
    bool clockwise = true;
};

// The part of a texture an image shows.
struct SpriteFrame {
    Rect source;        // texture pixels
    Vec2 textureSize;   // texture pixels
    Padding border;     // nine-slice insets, texture pixels
};

struct ImageGeometry {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void Clear() { vertices.clear(); indices.clear(); }
};

// dst is in output pixels; borderScale is output pixels per texture pixel for slice borders.
void AppendSimple(ImageGeometry& out, const Rect& dst, const SpriteFrame& frame, Color32 color);
void AppendSliced(ImageGeometry& out, const Rect& dst, const SpriteFrame& frame, Color32 color, float borderScale,
                  bool fillCenter = true);
void AppendFilled(ImageGeometry& out, const Rect& dst, const SpriteFrame& frame, Color32 color, const FillSettings& fill);

}  // namespace engine::render

// The names templates write.
namespace engine::data {

template <>
struct EnumTable<render::ImageType> {
    static constexpr std::string_view kTypeName = "ImageType";
    static constexpr EnumEntry<render::ImageType> kEntries[] = {
        {render::ImageType::Simple, "Simple"},
        {render::ImageType::Sliced, "Sliced"},
        {render::ImageType::Filled, "Filled"},
    };
    static std::span<const EnumEntry<render::ImageType>> Entries() { return kEntries; }
};

template <>
struct EnumTable<render::FillMethod> {
    static constexpr std::string_view kTypeName = "FillMethod";
    static constexpr EnumEntry<render::FillMethod> kEntries[] = {
        {render::FillMethod::Horizontal, "Horizontal"},
        {render::FillMethod::Vertical, "Vertical"},
        {render::FillMethod::Radial90, "Radial90"},
        {render::FillMethod::Radial180, "Radial180"},
        {render::FillMethod::Radial360, "Radial360"},
    };
    static std::span<const EnumEntry<render::FillMethod>> Entries() { return kEntries; }
};

}  // namespace engine::data
