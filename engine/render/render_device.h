#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/render/pixel_buffer.h"
#include "engine/ui/geometry.h"

namespace engine::render {

using ui::Color32;
using ui::Rect;
using ui::Vec2;

class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};
using TexturePtr = std::shared_ptr<Texture>;

struct Vertex {
    Vec2 position;  // output pixels
    Color32 color;
    Vec2 uv;        // 0..1 across the texture
};

enum class Flip : std::uint8_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// One of many small textured rectangles drawn together (a particle): output pixels, turned
// clockwise by degrees around its centre, the texture tinted by the colour.
struct Quad {
    Rect rect;
    Color32 color;
    float degrees = 0;
};

// What a device has been asked to do, for the tests and the benchmarks.
struct RenderStats {
    std::uint64_t texturesCreated = 0;
    // Copies of textures made ready at a size or flip they keep being drawn at (software only).
    std::uint64_t scaledCopies = 0;
    std::uint64_t drawCalls = 0;
    std::uint64_t frames = 0;
};

// The thin drawing back end. Everything is in output pixels; the painter above it maps canvas
// units and world units to them. The SDL device draws; the null device only counts, so headless
// runs exercise the same code above it.
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;

    virtual Vec2 OutputSize() const = 0;
    // False for a device with no screen behind it: the frame's layout still matters there, the
    // pictures do not, so callers may skip building them.
    virtual bool DrawsPixels() const { return true; }
    // A texture from an image in memory (the pixels are copied, the caller keeps them).
    virtual TexturePtr CreateTexture(const PixelBuffer& image) = 0;
    // A texture cameras can draw into (the team preview).
    virtual TexturePtr CreateTarget(int width, int height) = 0;
    // Null: the window.
    virtual void SetTarget(Texture* target) = 0;

    virtual void Clear(Color32 color) = 0;
    virtual void FillRect(const Rect& rect, Color32 color) = 0;
    // src in texture pixels (null: the whole texture); rotated by degrees around the dst centre.
    virtual void DrawTexture(Texture& texture, const Rect* src, const Rect& dst, Color32 tint, double degrees = 0,
                             Flip flip = Flip::None) = 0;
    // Indexed triangles (nine-slices, radial fills).
    virtual void DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    // Quads in order, the whole texture on each (null: filled with the colour); one draw call.
    virtual void DrawQuads(Texture* texture, std::span<const Quad> quads) = 0;
    // Null: no clipping.
    virtual void SetClip(const std::optional<Rect>& clip) = 0;

    // The current target's pixels (a screenshot), or nothing when the device has none.
    virtual std::optional<PixelBuffer> ReadPixels() = 0;
    virtual void Present() = 0;

    const RenderStats& Stats() const { return _stats; }

protected:
    RenderStats _stats;
};

}  // namespace engine::render
