#include "engine/render/sdl_render_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/image_geometry.h"
#include "engine/sdl/sdl_subsystem.h"

namespace engine::render {
namespace {

// The software renderer on the dummy video driver: a real SDL renderer without a display,
// with the same pixels everywhere.
class SoftwareDevice : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        _video = std::make_unique<sdl::SdlSubsystem>(SDL_INIT_VIDEO);
        ASSERT_TRUE(_video->Ok());
        _window.reset(SDL_CreateWindow("test", 0, 0, 160, 120, 0));
        ASSERT_TRUE(_window);
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
        ASSERT_TRUE(_renderer);
        device = std::make_unique<SdlRenderDevice>(_renderer.get());
        ASSERT_TRUE(device->IsSoftware());
    }
    void TearDown() override {
        device.reset();
        _renderer.reset();
        _window.reset();
        _video.reset();
    }

    // A 32 x 32 texture with every pixel different and alpha varying, so a wrong stretch,
    // flip or blend shows.
    TexturePtr Pattern(int size = 32) {
        PixelBuffer image(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint32_t r = (x * 8) & 255, g = (y * 8) & 255, b = (x * y) % 256, a = (64 + (x + y) * 3) & 255;
                image.At(x, y) = a << 24 | r << 16 | g << 8 | b;
            }
        }
        return device->CreateTexture(image);
    }

    // One frame drawn by draw, its pixels read before it is presented.
    std::vector<Uint32> Frame(const std::function<void()>& draw) {
        device->Clear({30, 60, 90, 255});
        draw();
        std::optional<PixelBuffer> pixels = device->ReadPixels();
        device->Present();
        if (!pixels) return {};
        return pixels->pixels;
    }

    std::unique_ptr<SdlRenderDevice> device;

private:
    std::unique_ptr<sdl::SdlSubsystem> _video;
    sdl::WindowHandle _window;
    sdl::RendererHandle _renderer;
};

TEST_F(SoftwareDevice, ASizeDrawnAgainInALaterFrameGetsOneCopyWithSdlsOwnPixels) {
    TexturePtr t = Pattern();
    const Rect dst{10.4f, 20.7f, 45.9f, 21.2f};
    const Color32 tint{255, 200, 120, 180};
    auto draw = [&] { device->DrawTexture(*t, nullptr, dst, tint, 0, Flip::None); };
    auto first = Frame(draw);  // SDL stretches it itself
    EXPECT_EQ(device->Stats().scaledCopies, 0u);
    auto second = Frame(draw);  // from the copy
    EXPECT_EQ(device->Stats().scaledCopies, 1u);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    for (int i = 0; i < 200; ++i) Frame(draw);
    EXPECT_EQ(device->Stats().scaledCopies, 1u);
    EXPECT_EQ(Frame(draw), first);
}

// The largest difference of any channel of any pixel.
int MaxDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int most = a.size() == b.size() ? 0 : 256;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (int shift : {0, 8, 16, 24}) {
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)));
        }
    }
    return most;
}

TEST_F(SoftwareDevice, FlippedCopiesAreTheMirrorImageOfTheUnflippedDraw) {
    TexturePtr t = Pattern();
    const int width = 160;
    for (Flip flip : {Flip::Horizontal, Flip::Vertical, Flip::Both}) {
        for (Rect dst : {Rect{5, 6, 32, 32}, Rect{40, 10, 57, 70}}) {
            SCOPED_TRACE(testing::Message() << "flip " << static_cast<int>(flip) << ", width " << dst.width);
            auto draw = [&](Flip f) { return [&, f] { device->DrawTexture(*t, nullptr, dst, {255, 255, 255, 255}, 0, f); }; };
            const auto before = device->Stats().scaledCopies;
            auto bySdl = Frame(draw(flip));
            auto copied = Frame(draw(flip));
            EXPECT_EQ(device->Stats().scaledCopies, before + 1);
            auto plain = Frame(draw(Flip::None));
            plain = Frame(draw(Flip::None));
            // Mirrored inside the drawn rectangle, the background untouched around it.
            auto mirrored = plain;
            const int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
            const int w = static_cast<int>(dst.width), h = static_cast<int>(dst.height);
            const bool horizontal = flip != Flip::Vertical, vertical = flip != Flip::Horizontal;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    int sx = horizontal ? w - 1 - x : x, sy = vertical ? h - 1 - y : y;
                    mirrored[(y0 + y) * width + x0 + x] = plain[(y0 + sy) * width + x0 + sx];
                }
            }
            EXPECT_EQ(copied, mirrored);
            // SDL flips a stretched texture through an extra conversion that rounds a little
            // differently; at the texture's own size the flip is exact either way.
            if (w == t->Width() && h == t->Height()) {
                EXPECT_EQ(bySdl, copied);
            } else {
                EXPECT_LE(MaxDifference(bySdl, copied), 2);
            }
        }
    }
}

TEST_F(SoftwareDevice, SizesThatChangeEveryFrameAndDrawsAtTheTexturesSizeMakeNoCopies) {
    TexturePtr t = Pattern();
    for (int i = 0; i < 100; ++i) {
        const float w = 20.0f + static_cast<float>(i);
        Frame([&] {
            device->DrawTexture(*t, nullptr, {0, 0, w, w}, {255, 255, 255, 255}, 0, Flip::None);
            device->DrawTexture(*t, nullptr, {50.5f, 50.5f, 32.7f, 32}, {255, 255, 255, 255}, 0, Flip::None);
        });
    }
    EXPECT_EQ(device->Stats().scaledCopies, 0u);
}

// A modal's translucent black backdrop takes the cheaper darkening path on the window: the
// colours beneath must come out as blending would give them, for every strength of backdrop.
TEST_F(SoftwareDevice, ATranslucentBlackBackdropDarkensAsBlendingWould) {
    for (const Uint8 a : {Uint8{1}, Uint8{64}, Uint8{140}, Uint8{254}}) {
        const auto pixels = Frame([&] {
            device->FillRect({0, 0, 80, 120}, {200, 120, 40, 255});
            device->FillRect({0, 0, 160, 120}, {0, 0, 0, a});
        });
        ASSERT_FALSE(pixels.empty());
        for (const auto& [x, base] : {std::pair{10, Color32{200, 120, 40, 255}}, std::pair{150, Color32{30, 60, 90, 255}}}) {
            const Uint32 p = pixels[static_cast<std::size_t>(60 * 160 + x)];
            const auto expect = [&](int channel) { return channel * (255 - a) / 255.0; };
            EXPECT_NEAR(static_cast<int>((p >> 16) & 255), expect(base.r), 1.01) << "alpha " << int(a) << " at x " << x;
            EXPECT_NEAR(static_cast<int>((p >> 8) & 255), expect(base.g), 1.01) << "alpha " << int(a) << " at x " << x;
            EXPECT_NEAR(static_cast<int>(p & 255), expect(base.b), 1.01) << "alpha " << int(a) << " at x " << x;
        }
    }
}

TEST_F(SoftwareDevice, RenderTargetsAreNeverCopied) {
    TexturePtr target = device->CreateTarget(16, 16);
    ASSERT_TRUE(target);
    for (int i = 0; i < 5; ++i) {
        Frame([&] {
            device->SetTarget(target.get());
            device->Clear({static_cast<Uint8>(i * 40), 0, 0, 255});
            device->SetTarget(nullptr);
            device->DrawTexture(*target, nullptr, {0, 0, 40, 40}, {255, 255, 255, 255}, 0, Flip::None);
        });
    }
    EXPECT_EQ(device->Stats().scaledCopies, 0u);
}

// The particle path: quads drawn together give what the same quads drawn as triangles gave.
TEST_F(SoftwareDevice, QuadsDrawLikeTheirTrianglesInOrder) {
    TexturePtr t = Pattern();
    std::vector<Quad> quads = {
        {{10.2f, 10.6f, 13.4f, 13.4f}, {255, 255, 255, 255}, 0},
        {{16, 14, 20, 20}, {255, 80, 40, 200}, 0},
        {{60, 40, 30, 30}, {200, 255, 255, 255}, 30},  // turned: triangles
        {{70, 50, 9.5f, 9.5f}, {255, 255, 255, 128}, 0},
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const Quad& q : quads) {
        const float a = q.degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
        const Vec2 c = q.rect.Center();
        const float h = q.rect.width * 0.5f;
        const int base = static_cast<int>(vertices.size());
        const Vec2 corners[] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        const Vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            Vec2 p = corners[k];
            vertices.push_back({{c.x + p.x * cs - p.y * sn, c.y + p.x * sn + p.y * cs}, q.color, uvs[k]});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    auto asTriangles = Frame([&] { device->DrawTriangles(t.get(), vertices, indices); });
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Frame([&] { device->DrawQuads(t.get(), quads); }), asTriangles) << "frame " << frame;
    }
    // Untextured quads are filled with their colour.
    auto filled = Frame([&] { device->DrawQuads(nullptr, std::span<const Quad>(quads.data(), 1)); });
    EXPECT_EQ(filled[12 * 160 + 12], 0xffffffffu);
    EXPECT_EQ(filled[5 * 160 + 5], Frame([] {})[5 * 160 + 5]);
}

// A panel laid out at a window size other than the reference one lands on fractional pixels;
// its nine slices must still tile it, with no background showing between two of them.
TEST_F(SoftwareDevice, NineSlicedImagesAtFractionalPixelsLeaveNoSeams) {
    TexturePtr t = device->CreateTexture(PixelBuffer(96, 96, 0xffffffffu));
    const SpriteFrame frame{{0, 0, 96, 96}, {96, 96}, {30, 30, 30, 30}};
    const Rect dst{10.6f, 7.7f, 131.3f, 99.45f};
    for (float scale : {1.0f, 0.3125f, 0.7f, 1.29f}) {
        ImageGeometry g;
        AppendSliced(g, dst, frame, {255, 255, 255, 255}, scale);
        auto pixels = Frame([&] { device->DrawTriangles(t.get(), g.vertices, g.indices); });
        int holes = 0;
        for (int y = 9; y < 106; ++y) {
            for (int x = 12; x < 140; ++x) holes += pixels[y * 160 + x] != 0xffffffffu;
        }
        EXPECT_EQ(holes, 0) << "border scale " << scale;
    }
}

// A nine-slice or a fill is many stretched pieces a draw; drawn the same way again in a later
// frame (anywhere, by whole pixels) it becomes one copy, with the pixels SDL drew.
TEST_F(SoftwareDevice, AMeshDrawnAgainInALaterFrameGetsOneCopyWithSdlsOwnPixels) {
    TexturePtr t = Pattern();
    const SpriteFrame frame{{0, 0, 32, 32}, {32, 32}, {8, 8, 8, 8}};
    struct Case {
        const char* name;
        bool sliced;
        Color32 tint;
        float fraction;  // of a pixel, where the mesh's rectangle starts
        bool copied;
    };
    const Case cases[] = {
        {"nine-slice", true, {255, 255, 255, 255}, 0.6f, true},  // its edges are rounded to pixels
        {"tinted nine-slice", true, {255, 200, 120, 180}, 0.3f, true},
        {"fill", false, {200, 255, 255, 255}, 0, true},
        {"fill between pixels", false, {200, 255, 255, 255}, 0.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = [&](Vec2 at) {
            ImageGeometry g;
            const Rect dst{at.x + c.fraction, at.y + c.fraction, c.sliced ? 61.7f : 62, c.sliced ? 40.4f : 40};
            if (c.sliced) AppendSliced(g, dst, frame, c.tint, 1.3f);
            else AppendFilled(g, dst, frame, c.tint, FillSettings{FillMethod::Horizontal, 0, 0.5f, true});
            return g;
        };
        const ImageGeometry here = mesh({10, 20}), moved = mesh({47, 63});
        auto draw = [&](const ImageGeometry& g, Texture* with = nullptr) {
            return [&, with] { device->DrawTriangles(with ? with : t.get(), g.vertices, g.indices); };
        };
        // SDL's own pixels, each from a texture of its own drawn once, so no copy is made of it.
        TexturePtr once = Pattern(), movedOnce = Pattern();
        const auto bySdl = Frame(draw(here, once.get()));
        const auto movedBySdl = Frame(draw(moved, movedOnce.get()));
        const auto before = device->Stats().scaledCopies;
        EXPECT_EQ(Frame(draw(here)), bySdl);
        EXPECT_EQ(device->Stats().scaledCopies, before);
        // Colour and alpha are applied once instead of per piece: a rounding apart at most.
        const auto movedCopy = Frame(draw(moved));
        const auto copies = before + (c.copied ? 1 : 0);
        EXPECT_EQ(device->Stats().scaledCopies, copies);
        EXPECT_LE(MaxDifference(movedCopy, movedBySdl), 2);
        EXPECT_LE(MaxDifference(Frame(draw(here)), bySdl), 2);
        EXPECT_EQ(device->Stats().scaledCopies, copies);
        if (!c.copied) continue;
        // Under a mask the copy is cut where the pieces would have been.
        device->SetClip(Rect{50, 65, 30, 20});
        const auto clipped = Frame(draw(moved));
        device->SetClip(std::nullopt);
        const auto background = Frame([] {});
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 160; ++x) {
                const bool inside = x >= 50 && x < 80 && y >= 65 && y < 85;
                ASSERT_EQ(clipped[y * 160 + x], inside ? movedCopy[y * 160 + x] : background[y * 160 + x])
                    << x << "," << y;
            }
        }
        EXPECT_EQ(device->Stats().scaledCopies, copies);
    }
}

TEST_F(SoftwareDevice, MeshesThatChangeEveryFrameMakeNoCopies) {
    TexturePtr t = Pattern();
    const SpriteFrame frame{{0, 0, 32, 32}, {32, 32}, {8, 8, 8, 8}};
    for (int i = 0; i < 100; ++i) {
        ImageGeometry g;
        AppendSliced(g, {5, 5, 40.0f + static_cast<float>(i), 30}, frame, {255, 255, 255, 255}, 1);
        Frame([&] { device->DrawTriangles(t.get(), g.vertices, g.indices); });
    }
    EXPECT_EQ(device->Stats().scaledCopies, 0u);
}

}  // namespace
}  // namespace engine::render
