#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/sdl_texture.h"

namespace engine::render {

// The software renderer draws a texture at a size other than its own by stretching it into a
// freshly allocated surface and blending that, on every draw; a flip costs a rotation pass on
// top. Art is mostly drawn at the same few sizes frame after frame (sprites at the camera's
// scale, particles at whole-pixel sizes), so a size that comes back in a later frame gets a
// copy made once, and from then on a plain blit of it draws exactly the pixels SDL would have.
// Sizes met in a single frame (a tween, a zoom) make nothing; copies left unused for a while
// are dropped, and all copies together stay within a byte budget.
class ScaledCopyCache {
public:
    explicit ScaledCopyCache(SDL_Renderer* renderer, std::size_t byteBudget = std::size_t{32} << 20);

    // Registers a texture whose draws may use copies (it must keep its pixels).
    void Track(const std::shared_ptr<SdlTexture>& texture);
    // The copy to draw at width x height with the flip already in it, or null: draw the
    // texture itself.
    SDL_Texture* Find(SdlTexture& texture, int width, int height, Flip flip);
    // The same for a mesh of the texture (a nine-slice: nine stretches a draw): the copy to draw
    // unscaled at `at`, or null: draw the mesh itself. Meshes on whole pixels only, matched
    // exactly up to a move by whole pixels.
    SDL_Texture* FindMesh(SdlTexture& texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                          SDL_Rect& at);
    // Called once a frame, after it has been drawn.
    void EndFrame();

    std::uint64_t CopiesMade() const { return _made; }
    std::size_t Bytes() const { return _bytes; }

    static constexpr std::size_t kSizesPerTexture = 32;
    static constexpr std::uint64_t kUnusedFrames = 120;
    static constexpr std::uint64_t kSweepEvery = 60;

private:
    sdl::TextureHandle Make(SdlTexture& texture, int width, int height, Flip flip);
    sdl::TextureHandle MakeMesh(SdlTexture& texture, const SdlTexture::MeshCopy& mesh);
    std::vector<SDL_Vertex> _meshScratch;

    SDL_Renderer* _renderer;
    std::size_t _budget;
    std::size_t _bytes = 0;
    std::uint64_t _frame = 1;
    std::uint64_t _made = 0;
    std::vector<std::weak_ptr<SdlTexture>> _textures;
};

}  // namespace engine::render
