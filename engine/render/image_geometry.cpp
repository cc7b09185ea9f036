/*
 * Builds the triangles for simple, nine-sliced and partly filled pictures. The functions append to
 * the given geometry and never clear it, so indices are offset by the vertices already present.
 * Simple, sliced and straight fills are made of quads, while radial fills are a fan of triangles
 * around a centre point. Except for slices, which compute their own texture coordinates, a point
 * takes its coordinates from its place in the full destination, so a partial fill reveals the
 * picture instead of squeezing it.
 */
#include "engine/render/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine::render {
namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Texture coordinates of a point of dst, with the frame's source stretched over dst.
Vec2 UvAt(const Rect& dst, const SpriteFrame& f, Vec2 p) {
    // An empty side maps to the start of the source, avoiding a division by zero.
    float tx = dst.width > 0 ? (p.x - dst.x) / dst.width : 0;
    float ty = dst.height > 0 ? (p.y - dst.y) / dst.height : 0;
    float w = f.textureSize.x > 0 ? f.textureSize.x : 1;
    float h = f.textureSize.y > 0 ? f.textureSize.y : 1;
    return {(f.source.x + tx * f.source.width) / w, (f.source.y + ty * f.source.height) / h};
}

// uv0 belongs to the top left corner and uv1 to the bottom right. Empty rectangles add nothing, so
// callers need not test for slices without width or height.
void AppendQuad(ImageGeometry& out, const Rect& r, Vec2 uv0, Vec2 uv1, Color32 c) {
    if (r.width <= 0 || r.height <= 0) return;
    int base = static_cast<int>(out.vertices.size());
    out.vertices.push_back({{r.x, r.y}, c, {uv0.x, uv0.y}});
    out.vertices.push_back({{r.Right(), r.y}, c, {uv1.x, uv0.y}});
    out.vertices.push_back({{r.Right(), r.Bottom()}, c, {uv1.x, uv1.y}});
    out.vertices.push_back({{r.x, r.Bottom()}, c, {uv0.x, uv1.y}});
    // Two triangles sharing the diagonal from top left to bottom right.
    for (int i : {0, 1, 2, 0, 2, 3}) out.indices.push_back(base + i);
}

// Screen direction of an angle measured clockwise from straight up (y grows downwards).
Vec2 Direction(float degrees) { return {std::sin(degrees * kDeg), -std::cos(degrees * kDeg)}; }

// The inverse of Direction, with the result brought up from atan2's signed range: right (1, 0)
// gives 90, and left (-1, 0) gives -90, returned as 270.
float AngleOf(Vec2 d) {
    float a = std::atan2(d.x, -d.y) / kDeg;
    return a < 0 ? a + 360 : a;
}

// Where a ray from c (inside or on the rectangle) leaves the rectangle.
Vec2 Exit(const Rect& r, Vec2 c, Vec2 d) {
    // Takes the nearest of the edges the ray is heading for. Components close to zero are left
    // out, as such a ray runs along those edges and the division would blow up.
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) t = std::min(t, (r.Right() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.Left() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.Bottom() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.Top() - c.y) / d.y);
    // Without a direction, or with an edge already behind the start, the result is c itself.
    if (t == std::numeric_limits<float>::max() || t < 0) t = 0;
    return c + d * t;
}

}  // namespace

void AppendSimple(ImageGeometry& out, const Rect& dst, const SpriteFrame& f, Color32 color) {
    AppendQuad(out, dst, UvAt(dst, f, dst.Position()), UvAt(dst, f, {dst.Right(), dst.Bottom()}), color);
}

void AppendSliced(ImageGeometry& out, const Rect& dst, const SpriteFrame& f, Color32 color, float borderScale,
                  bool fillCenter) {
    float w = f.textureSize.x > 0 ? f.textureSize.x : 1;
    float h = f.textureSize.y > 0 ? f.textureSize.y : 1;
    // Borders on screen; when the image is smaller than its borders they shrink together.
    float l = f.border.left * borderScale, r = f.border.right * borderScale;
    float t = f.border.top * borderScale, b = f.border.bottom * borderScale;
    // Left and right shrink by one factor, keeping their ratio: borders of 30 and 10 in a width of
    // 20 get k = 0.5 and become 15 and 5. Height is handled separately with its own factor.
    if (l + r > dst.width && l + r > 0) {
        float k = dst.width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > dst.height && t + b > 0) {
        float k = dst.height / (t + b);
        t *= k;
        b *= k;
    }
    // Slice edges on whole pixels: the software renderer blits each quad after truncating its
    // position and its size separately, so a quad on a fractional edge ends a pixel short of its
    // neighbour and the background shows through as a line. Rounding keeps the edges in order.
    const float xs[4] = {std::round(dst.x), std::round(dst.x + l), std::round(dst.Right() - r),
                         std::round(dst.Right())};
    const float ys[4] = {std::round(dst.y), std::round(dst.y + t), std::round(dst.Bottom() - b),
                         std::round(dst.Bottom())};
    // These use the border in sprite pixels, before scaling or shrinking, so a shrunken corner
    // still shows its whole piece of the art.
    const float us[4] = {f.source.x / w, (f.source.x + f.border.left) / w, (f.source.Right() - f.border.right) / w,
                         f.source.Right() / w};
    const float vs[4] = {f.source.y / h, (f.source.y + f.border.top) / h, (f.source.Bottom() - f.border.bottom) / h,
                         f.source.Bottom() / h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            AppendQuad(out, Rect::FromEdges(xs[col], ys[row], xs[col + 1], ys[row + 1]), {us[col], vs[row]},
                 {us[col + 1], vs[row + 1]}, color);
        }
    }
}

void AppendFilled(ImageGeometry& out, const Rect& dst, const SpriteFrame& f, Color32 color, const FillSettings& fill) {
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
        Rect part = dst;
        if (fill.method == FillMethod::Horizontal) {
            part.width = dst.width * amount;
            // Origin 1 keeps the right edge fixed; other values grow from the left.
            if (fill.origin == 1) part.x = dst.Right() - part.width;
        } else {
            part.height = dst.height * amount;
            if (fill.origin == 0) part.y = dst.Bottom() - part.height;  // grows up from the bottom
        }
        // Measured against the whole dst: a quarter of a 200 wide picture is a 50 wide quad
        // showing the first quarter of the source.
        AppendQuad(out, part, UvAt(dst, f, part.Position()), UvAt(dst, f, {part.Right(), part.Bottom()}), color);
        return;
    }

    Vec2 centre;
    float start = 0;
    float range = 360;
    // Wraps an origin outside 0 to 3, negative ones included: 5 becomes 1 and -1 becomes 3.
    const int o = ((fill.origin % 4) + 4) % 4;
    switch (fill.method) {
        // The centre is a corner, and start points along one of its sides so that 90 degrees
        // clockwise covers the rectangle: bottom left starts upwards at 0 and ends to the right at
        // 90.
        case FillMethod::Radial90: {
            const Vec2 corners[4] = {{dst.Left(), dst.Bottom()}, {dst.Left(), dst.Top()}, {dst.Right(), dst.Top()},
                                     {dst.Right(), dst.Bottom()}};
            centre = corners[o];
            range = 90;
            start = 90.0f * o;
            break;
        }
        // The centre is the middle of a side. For the bottom one the sweep starts at 270 (left),
        // passes straight up and ends at 90 (right).
        case FillMethod::Radial180: {
            const Vec2 edges[4] = {{dst.Center().x, dst.Bottom()}, {dst.Left(), dst.Center().y},
                                   {dst.Center().x, dst.Top()}, {dst.Right(), dst.Center().y}};
            centre = edges[o];
            range = 180;
            start = std::fmod(270.0f + 90.0f * o, 360.0f);
            break;
        }
        // The centre is the middle of the rectangle; origins 0 to 3 start down, right, up and
        // left.
        default: {
            const float starts[4] = {180, 90, 0, 270};
            centre = dst.Center();
            start = starts[o];
            break;
        }
    }
    float sweep = range * amount;
    float sign = 1;
    if (!fill.clockwise) {
        // Counter-clockwise begins at the far end of the range and turns back: a range from 0 to
        // 90 starts at 90 and runs towards 0.
        start = std::fmod(start + range, 360.0f);
        sign = -1;
    }

    // The filled wedge: the start ray, the corners inside the sweep in order, the end ray.
    struct Pt { float rel; Vec2 p; };
    std::vector<Pt> pts;
    pts.push_back({0, Exit(dst, centre, Direction(start))});
    const Vec2 corners[4] = {{dst.Left(), dst.Top()}, {dst.Right(), dst.Top()}, {dst.Right(), dst.Bottom()},
                             {dst.Left(), dst.Bottom()}};
    for (const Vec2& k : corners) {
        Vec2 d = k - centre;
        // In a 90 degree fill the centre is itself a corner and has no direction from itself.
        if (d.Length() < 1e-4f) continue;
        // Degrees turned from the start ray in the fill's direction. With start 90
        // counter-clockwise, a corner at 45 gives 45. Adding 720 keeps the value positive for
        // fmod, whose result takes the sign of its first operand.
        float rel = std::fmod((AngleOf(d) - start) * sign + 720.0f, 360.0f);
        // The margin drops corners lying on the start or end ray, which already have a point
        // there.
        if (rel > 1e-3f && rel < sweep - 1e-3f) pts.push_back({rel, k});
    }
    pts.push_back({sweep, Exit(dst, centre, Direction(start + sign * sweep))});
    // The corners were visited in a fixed order, not in sweep order. The two rays stay in place at
    // the ends.
    std::sort(pts.begin() + 1, pts.end() - 1, [](const Pt& a, const Pt& b) { return a.rel < b.rel; });

    int base = static_cast<int>(out.vertices.size());
    out.vertices.push_back({centre, color, UvAt(dst, f, centre)});
    for (auto& p : pts) out.vertices.push_back({p.p, color, UvAt(dst, f, p.p)});
    // The centre is at base and the outline points follow it, so n points make n - 1 triangles.
    // Half of a full circle fill on a square, clockwise from the top, has the start, the corners
    // at 45 and 135 and the end: four points, three triangles.
    for (int i = 1; i + 1 < static_cast<int>(pts.size()) + 1; ++i) {
        out.indices.push_back(base);
        out.indices.push_back(base + i);
        out.indices.push_back(base + i + 1);
    }
}

}  // namespace engine::render
