/*
 * Checks the vertices and indices built for nine-sliced and partly filled images. The sliced tests
 * read corners by position in the vertex list: four vertices a quad, quads row by row from the top
 * left, with vertex 0 of a quad its top-left corner and vertex 2 its bottom-right. Where the exact
 * triangles do not matter, the tests compare the covered area instead, which shows gaps and
 * overlaps alike.
 */
#include "engine/render/image_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

// A 96 x 96 texture with borders of 24 on each side, so the inner cuts fall at 0.25 and 0.75 of
// the texture.
const SpriteFrame kFrame{{0, 0, 96, 96}, {96, 96}, {24, 24, 24, 24}};

// Adds up the triangles' areas, each half the absolute cross product of two edges. Winding does
// not matter, and overlapping triangles count twice, so an overlap makes the sum too large.
// Writing i + 2 < size keeps an empty list from wrapping round below zero.
float Area(const ImageGeometry& g) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        Vec2 p = g.vertices[g.indices[i]].position, q = g.vertices[g.indices[i + 1]].position,
             r = g.vertices[g.indices[i + 2]].position;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

TEST(NineSlice, CornersKeepTheirSizeAndUvs) {
    ImageGeometry g;
    AppendSliced(g, {100, 100, 300, 200}, kFrame, {}, 1);
    ASSERT_EQ(g.vertices.size(), 36u);  // nine quads
    // The top-left quad: 24 x 24 on screen, a quarter of the texture's border.
    EXPECT_EQ(g.vertices[0].position, (Vec2{100, 100}));
    EXPECT_EQ(g.vertices[2].position, (Vec2{124, 124}));
    EXPECT_FLOAT_EQ(g.vertices[2].uv.x, 0.25f);
    // The bottom-right corner ends at the rectangle's corner with the texture's corner.
    EXPECT_EQ(g.vertices[34].position, (Vec2{400, 300}));
    // Vertex 34 is the bottom-right corner of the ninth quad, which starts at 32.
    EXPECT_FLOAT_EQ(g.vertices[34].uv.x, 1);
    EXPECT_FLOAT_EQ(Area(g), 300 * 200);
}

TEST(NineSlice, BordersShrinkWhenTheImageIsSmallerThanThem) {
    ImageGeometry g;
    AppendSliced(g, {0, 0, 24, 100}, kFrame, {}, 1);  // 48 of borders in 24 of width
    // Both side borders shrink alike, from 24 to 12, so that they just meet.
    EXPECT_EQ(g.vertices[2].position.x, 12);
    EXPECT_FLOAT_EQ(Area(g), 24 * 100);
    ImageGeometry hollow;
    AppendSliced(hollow, {0, 0, 100, 100}, kFrame, {}, 1, false);
    // Without the centre eight quads remain, and the hole measures 100 - 2 x 24 = 52 a side.
    EXPECT_EQ(hollow.vertices.size(), 32u);
    EXPECT_FLOAT_EQ(Area(hollow), 100 * 100 - 52 * 52);
    ImageGeometry doubled;
    AppendSliced(doubled, {0, 0, 200, 200}, kFrame, {}, 2);  // high-DPI: borders in pixels grow
    EXPECT_EQ(doubled.vertices[2].position, (Vec2{48, 48}));
}

TEST(NineSlice, SlicesAtFractionalPixelsMeetOnWholePixelEdges) {
    ImageGeometry g;
    AppendSliced(g, {10.6f, 7.7f, 131.3f, 99.45f}, kFrame, {}, 1.29f);
    ASSERT_EQ(g.vertices.size(), 36u);
    for (const Vertex& v : g.vertices) {
        EXPECT_EQ(v.position.x, std::round(v.position.x));
        EXPECT_EQ(v.position.y, std::round(v.position.y));
    }
    // Each quad starts where its left and upper neighbours end.
    for (int q = 0; q < 9; ++q) {
        const Vec2 topLeft = g.vertices[q * 4].position;
        // In a grid of three columns, quad q has a left neighbour q - 1 unless q % 3 is 0, and an
        // upper neighbour q - 3 unless q / 3 is 0.
        if (q % 3 > 0) {
            EXPECT_EQ(topLeft.x, g.vertices[(q - 1) * 4 + 2].position.x) << "quad " << q;
        }
        if (q / 3 > 0) {
            EXPECT_EQ(topLeft.y, g.vertices[(q - 3) * 4 + 2].position.y) << "quad " << q;
        }
    }
    EXPECT_EQ(g.vertices[0].position, (Vec2{11, 8}));
    EXPECT_EQ(g.vertices[34].position, (Vec2{142, 107}));
}

TEST(FilledImage, LinearFillsCutTheQuadAndItsTexture) {
    // u1 is the texture's right edge at the bottom-right vertex and v0 its top edge at the
    // top-left one. A quarter filled from the bottom of a height of 40 covers y 30 to 40, so v0 is
    // 30 / 40 = 0.75: the picture is cut, not squeezed.
    struct Case { FillMethod m; int origin; Rect expected; float u1; float v0; };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {0, 0, 25, 40}, 0.25f, 0},
        {FillMethod::Horizontal, 1, {75, 0, 25, 40}, 1, 0},
        {FillMethod::Vertical, 0, {0, 30, 100, 10}, 1, 0.75f},  // grows up from the bottom
        {FillMethod::Vertical, 1, {0, 0, 100, 10}, 1, 0},
    };
    for (auto& c : cases) {
        ImageGeometry g;
        AppendFilled(g, {0, 0, 100, 40}, {{0, 0, 96, 96}, {96, 96}, {}}, {}, {c.m, c.origin, 0.25f, true});
        ASSERT_EQ(g.vertices.size(), 4u);
        EXPECT_EQ(g.vertices[0].position, c.expected.Position());
        EXPECT_EQ(g.vertices[2].position, (Vec2{c.expected.Right(), c.expected.Bottom()}));
        EXPECT_FLOAT_EQ(g.vertices[2].uv.x, c.u1);
        EXPECT_FLOAT_EQ(g.vertices[0].uv.y, c.v0);
    }
}

TEST(FilledImage, RadialFillsCoverTheirShareOfTheRectangle) {
    // The rectangle is square, so an eighth of a turn covers an eighth of the area: a triangle of
    // 50 x 50 / 2 = 1250 out of 10000.
    struct Case { FillMethod m; int origin; float amount; float share; };
    const Case cases[] = {
        {FillMethod::Radial360, 2, 0.25f, 0.25f}, {FillMethod::Radial360, 0, 0.5f, 0.5f},
        {FillMethod::Radial360, 1, 1.0f, 1.0f},   {FillMethod::Radial360, 3, 0.125f, 0.125f},
        {FillMethod::Radial180, 0, 0.5f, 0.5f},   {FillMethod::Radial180, 0, 1.0f, 1.0f},
        {FillMethod::Radial90, 0, 0.5f, 0.5f},    {FillMethod::Radial90, 2, 1.0f, 1.0f},
    };
    for (auto& c : cases) {
        for (bool clockwise : {true, false}) {
            ImageGeometry g;
            AppendFilled(g, {10, 10, 100, 100}, {{0, 0, 64, 64}, {64, 64}, {}}, {}, {c.m, c.origin, c.amount, clockwise});
            EXPECT_NEAR(Area(g), 100 * 100 * c.share, 1.0f) << static_cast<int>(c.m) << " origin " << c.origin;
        }
    }
    ImageGeometry none;
    // An amount of 0 must give no triangles, not flat ones.
    AppendFilled(none, {0, 0, 10, 10}, kFrame, {}, {FillMethod::Radial360, 0, 0, true});
    EXPECT_TRUE(none.indices.empty());
}

TEST(FilledImage, AClockwiseQuarterFromTheTopCoversTheTopRight) {
    ImageGeometry g;
    AppendFilled(g, {0, 0, 100, 100}, kFrame, {}, {FillMethod::Radial360, 2, 0.25f, true});
    // With y growing downwards, the top-right quarter has x from 50 up and y to 50. The small
    // margin allows for rounding in the angles.
    for (auto& v : g.vertices) {
        EXPECT_GE(v.position.x, 50 - 1e-3);
        EXPECT_LE(v.position.y, 50 + 1e-3);
    }
}

}  // namespace
}  // namespace engine::render
