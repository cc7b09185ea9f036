/*
 * Checks how a particle system turns living particles into draw calls, without a window. A
 * recording device takes the place of the real one; the painter adds the window's offset and
 * scale, and the camera view gives position and size on the canvas. Particles are put in directly
 * with Emit, so no time passes and their number and place are known.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine::render {
namespace {

// Keeps the quads it is asked to draw.
class QuadRecorder final : public IRenderDevice {
public:
    Vec2 OutputSize() const override { return {540, 960}; }
    // No texture is ever made here, which suits the tests: the particles are plain squares.
    TexturePtr CreateTexture(const PixelBuffer&) override { return nullptr; }
    TexturePtr CreateTarget(int, int) override { return nullptr; }
    void SetTarget(Texture*) override {}
    void Clear(Color32) override {}
    void FillRect(const Rect&, Color32) override {}
    void DrawTexture(Texture&, const Rect*, const Rect&, Color32, double, Flip) override {}
    void DrawTriangles(Texture*, std::span<const Vertex>, std::span<const int>) override {}
    // Copies the quads, because a span does not own what it points to. The copy replaces that of
    // the previous call, while calls keeps counting; this-> is needed because the parameter hides
    // the member.
    void DrawQuads(Texture* texture, std::span<const Quad> quads) override {
        ++calls;
        lastTexture = texture;
        this->quads.assign(quads.begin(), quads.end());
    }
    void SetClip(const std::optional<Rect>&) override {}
    std::optional<PixelBuffer> ReadPixels() override { return std::nullopt; }
    void Present() override {}

    int calls = 0;
    Texture* lastTexture = nullptr;
    std::vector<Quad> quads;
};

TEST(ParticleSystem, DrawsEachLivingParticleAsOneQuadAroundItsScreenPosition) {
    scene::World world;
    auto& obj = world.CreateObject("Sparks");
    obj.Transform().SetPosition({1, 2, 0});
    auto& ps = obj.AddComponent<ParticleSystem>();
    auto& s = ps.simulation.settings;
    // Without speed the three particles stay on the emitter, so one expected centre fits them all.
    s.speed = {0, 0};
    s.size = {0.5f, 0.5f};
    s.rotation = {30, 30};
    s.startColor = ui::Color::FromBytes(255, 128, 0, 200);
    s.space = SimulationSpace::World;
    ps.simulation.Emit(3, obj.Transform().Position());

    CameraView view;  // orthographic, 5 units up from the centre: 96 canvas units a world unit
    QuadRecorder device;
    Painter painter(device, {10, 20}, 0.5f);  // a letterboxed window at half the canvas size
    NullImageCodec images;
    TextureCache textures(device, images);
    ps.DrawWorld(painter, view, textures);

    // One call for three particles: they must go out as a single batch.
    ASSERT_EQ(device.calls, 1);
    EXPECT_EQ(device.lastTexture, nullptr);  // no sprite: filled squares
    ASSERT_EQ(device.quads.size(), 3u);
    const Vec3 screen = WorldToScreen(view, {1, 2, 0});
    const Vec2 centre = painter.ToPixels(Vec2{screen.x, screen.y});
    // The size passes through two scales: 0.5 world units x 96 canvas units x 0.5 for the window =
    // 24 pixels.
    const float side = 0.5f * view.PixelsPerUnit(screen.z) * 0.5f;
    for (const Quad& q : device.quads) {
        EXPECT_NEAR(q.rect.Center().x, centre.x, 1e-3);
        EXPECT_NEAR(q.rect.Center().y, centre.y, 1e-3);
        EXPECT_NEAR(q.rect.width, side, 1e-3);
        EXPECT_NEAR(q.rect.height, side, 1e-3);
        EXPECT_FLOAT_EQ(q.degrees, 30);
        // The colour must come back from its float form with the same bytes, alpha included.
        EXPECT_EQ(q.color, (Color32{255, 128, 0, 200}));
    }
}

// One pair of particles has alpha 0 and the other has size 0, so either reason alone must be
// enough to skip a particle. When nothing is left, even an empty draw call is too much.
TEST(ParticleSystem, InvisibleParticlesAreNotDrawn) {
    scene::World world;
    auto& obj = world.CreateObject("Sparks");
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.simulation.settings.speed = {0, 0};
    ps.simulation.settings.startColor = ui::Color::White().WithAlpha(0);
    ps.simulation.Emit(2, {});
    ps.simulation.settings.size = {0, 0};
    ps.simulation.settings.startColor = ui::Color::White();
    ps.simulation.Emit(2, {});  // no size

    QuadRecorder device;
    Painter painter(device, {0, 0}, 1);
    NullImageCodec images;
    TextureCache textures(device, images);
    ps.DrawWorld(painter, CameraView{}, textures);
    EXPECT_EQ(device.calls, 0);
}

}  // namespace
}  // namespace engine::render
