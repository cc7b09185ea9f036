/*
 * Stands in for a real back end so that the code above it runs without a window. Each fill,
 * texture, triangle or quad call adds one to the draw count, however many shapes it carries, and
 * each Present adds one frame. Targets, clips and clears leave no trace.
 */
#pragma once
#include "engine/render/render_device.h"

namespace engine::render {

// A device without a screen: it keeps texture sizes and counts what it is asked to draw.
class NullRenderDevice final : public IRenderDevice {
public:
    explicit NullRenderDevice(Vec2 outputSize = {540, 960}) : _size(outputSize) {}

    Vec2 OutputSize() const override { return _size; }
    // SceneRenderer reads this and stops after computing a camera's view, so world drawables add
    // no draw calls here.
    bool DrawsPixels() const override { return false; }
    void SetOutputSize(Vec2 size) { _size = size; }
    TexturePtr CreateTexture(const PixelBuffer& image) override;
    TexturePtr CreateTarget(int width, int height) override;
    void SetTarget(Texture*) override {}
    void Clear(Color32) override {}
    void FillRect(const Rect&, Color32) override { ++_stats.drawCalls; }
    void DrawTexture(Texture&, const Rect*, const Rect&, Color32, double, Flip) override { ++_stats.drawCalls; }
    void DrawTriangles(Texture*, std::span<const Vertex>, std::span<const int>) override { ++_stats.drawCalls; }
    void DrawQuads(Texture*, std::span<const Quad>) override { ++_stats.drawCalls; }
    void SetClip(const std::optional<Rect>&) override {}
    std::optional<PixelBuffer> ReadPixels() override { return std::nullopt; }
    void Present() override { ++_stats.frames; }

private:
    Vec2 _size;
};

}  // namespace engine::render
