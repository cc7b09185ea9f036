#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::render {

// A texture of the SDL device. On the software renderer a drawable texture also keeps its
// pixels, so that copies of it already scaled (and flipped) can be made for the sizes it keeps
// being drawn at (see ScaledCopyCache).
class SdlTexture final : public Texture {
public:
    struct ScaledCopy {
        int width = 0;
        int height = 0;
        Flip flip = Flip::None;
        std::uint64_t lastFrame = 0;
        sdl::TextureHandle texture;  // null while the size has been asked for in one frame only
    };
    // The texture drawn as a mesh (a nine-slice, a fill) into a picture of its own, the mesh's
    // vertices taken from the whole pixel above and left of it.
    struct MeshCopy {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
        sdl::TextureHandle texture;
    };

    SdlTexture(sdl::TextureHandle texture, int width, int height, bool target)
        : _handle(std::move(texture)), _width(width), _height(height), _target(target) {}

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    SDL_Texture* Native() const { return _handle.get(); }
    // Render targets change every frame: no copy of one is ever right for long.
    bool IsTarget() const { return _target; }

    void KeepPixels(sdl::SurfaceHandle pixels) { _pixels = std::move(pixels); }
    SDL_Surface* Pixels() const { return _pixels.get(); }
    std::vector<ScaledCopy>& Copies() { return _copies; }
    std::vector<MeshCopy>& MeshCopies() { return _meshes; }

private:
    sdl::TextureHandle _handle;
    int _width, _height;
    bool _target;
    sdl::SurfaceHandle _pixels;
    std::vector<ScaledCopy> _copies;
    std::vector<MeshCopy> _meshes;
};

}  // namespace engine::render
