#pragma once
#include <memory>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/sdl_scaled_copy_cache.h"

namespace engine::render {

// Draws with an SDL renderer (hardware or software). The renderer belongs to the window.
class SdlRenderDevice final : public IRenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer);

    Vec2 OutputSize() const override;
    TexturePtr CreateTexture(const PixelBuffer& image) override;
    TexturePtr CreateTarget(int width, int height) override;
    void SetTarget(Texture* target) override;
    void Clear(Color32 color) override;
    void FillRect(const Rect& rect, Color32 color) override;
    void DrawTexture(Texture& texture, const Rect* src, const Rect& dst, Color32 tint, double degrees,
                     Flip flip) override;
    void DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawQuads(Texture* texture, std::span<const Quad> quads) override;
    void SetClip(const std::optional<Rect>& clip) override;
    std::optional<PixelBuffer> ReadPixels() override;
    void Present() override;

    SDL_Renderer* Renderer() const { return _renderer; }
    bool IsSoftware() const { return _copies != nullptr; }

private:
    void Fill(const Rect& rect, Color32 color);
    void Copy(Texture& texture, const Rect* src, const Rect& dst, Color32 tint, double degrees, Flip flip);
    void Geometry(Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);

    SDL_Renderer* _renderer;
    bool _onTarget = false;  // drawing into a texture rather than the window
    // Only on the software renderer, where stretching is paid for on every draw.
    std::unique_ptr<ScaledCopyCache> _copies;
    std::vector<SDL_Vertex> _scratch;
    std::vector<int> _quadIndices;
};

}  // namespace engine::render
