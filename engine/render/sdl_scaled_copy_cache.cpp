/*
 * Keeps ready-made pictures of a texture at the sizes and meshes it is repeatedly drawn with. The
 * records live on the texture itself, while this class holds the frame counter and the byte count
 * that decide when one is filled or dropped. A first request only leaves a record without a
 * picture; a request in a later frame has Make or MakeMesh fill it. EndFrame must advance the
 * counter for this to happen, and at intervals it sweeps old records and recounts the bytes from
 * the textures given to Track.
 */
#include "engine/render/sdl_scaled_copy_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine::render {
namespace {

// Flips in place and treats each pixel as one 32-bit value. Rows are reached through the pitch,
// which is in bytes and may be larger than the width times four. With both bits set the two passes
// together turn the picture by 180 degrees.
void FlipPixels(SDL_Surface& s, Flip flip) {
    auto row = [&](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch); };
    if (static_cast<int>(flip) & static_cast<int>(Flip::Horizontal)) {
        for (int y = 0; y < s.h; ++y) std::reverse(row(y), row(y) + s.w);
    }
    if (static_cast<int>(flip) & static_cast<int>(Flip::Vertical)) {
        std::vector<Uint32> scratch(static_cast<std::size_t>(s.w));
        const std::size_t bytes = scratch.size() * sizeof(Uint32);
        // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and then 1 and 3 change
        // places, and row 2 stays.
        for (int top = 0, bottom = s.h - 1; top < bottom; ++top, --bottom) {
            std::memcpy(scratch.data(), row(top), bytes);
            std::memcpy(row(top), row(bottom), bytes);
            std::memcpy(row(bottom), scratch.data(), bytes);
        }
    }
}

// Four bytes a pixel, so 64 x 32 counts as 8192. The sides are widened before multiplying, so the
// product is not limited to the range of int; both must be positive.
std::size_t BytesOf(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }

}  // namespace

ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer, std::size_t byteBudget) : _renderer(renderer), _budget(byteBudget) {}

// Only weak references are kept, so tracking does not prolong a texture's life. Register a texture
// once: a second entry would have its copies counted twice in the sweep.
void ScaledCopyCache::Track(const std::shared_ptr<SdlTexture>& texture) {
    if (texture && texture->Pixels()) _textures.push_back(texture);
}

sdl::TextureHandle ScaledCopyCache::Make(SdlTexture& texture, int width, int height, Flip flip) {
    SDL_Surface* source = texture.Pixels();
    // A copy that would pass the budget is refused, not made by evicting others. The caller's
    // record stays, so a later frame tries again.
    if (!source || _bytes + BytesOf(width, height) > _budget) return nullptr;
    sdl::SurfaceHandle scaled;
    // At the texture's own size only the flip is left to do. It is done on a duplicate, because
    // the kept pixels serve as the source for every other size.
    if (width == source->w && height == source->h) {
        scaled.reset(SDL_DuplicateSurface(source));
    } else {
        // The stretch SDL itself does for a linear-filtered texture, into the same format.
        scaled.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format));
        if (scaled && SDL_SoftStretchLinear(source, nullptr, scaled.get(), nullptr) != 0) scaled.reset();
    }
    if (!scaled) return nullptr;
    FlipPixels(*scaled, flip);
    sdl::TextureHandle copy(SDL_CreateTextureFromSurface(_renderer, scaled.get()));
    if (!copy) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    // Counted only once the copy exists, so the failures above leave the budget untouched.
    _bytes += BytesOf(width, height);
    ++_made;
    return copy;
}

// The flip is part of the key, so one size drawn in two directions takes two records. The returned
// pointer stays owned by the record and must not be kept, since a later call or a sweep may drop
// it.
SDL_Texture* ScaledCopyCache::Find(SdlTexture& texture, int width, int height, Flip flip) {
    if (!texture.Pixels() || width <= 0 || height <= 0) return nullptr;
    auto& copies = texture.Copies();
    for (auto& c : copies) {
        if (c.width != width || c.height != height || c.flip != flip) continue;
        // Seen in an earlier frame and asked for again: the size is worth a copy.
        if (!c.texture && c.lastFrame < _frame) c.texture = Make(texture, width, height, flip);
        // Stamped after the test above, which needs the previous value. A size first asked for in
        // frame 10 gets null for the rest of that frame and its copy in frame 11; a failed attempt
        // is repeated at most once a frame.
        c.lastFrame = _frame;
        return c.texture.get();
    }
    if (copies.size() >= kSizesPerTexture) {
        auto oldest = std::min_element(copies.begin(), copies.end(),
                                       [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; });
        // Every size was drawn this very frame: too many sizes to be worth keeping any more.
        if (oldest->lastFrame >= _frame) return nullptr;
        // The bytes are given back before the record goes, as its size is needed for that. Records
        // without a picture were never counted.
        if (oldest->texture) _bytes -= BytesOf(oldest->width, oldest->height);
        copies.erase(oldest);
    }
    copies.push_back({width, height, flip, _frame, nullptr});
    return nullptr;
}

namespace {

// Exact comparison is enough because the positions are whole numbers. Colours count too, since
// they are drawn into the copy.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

}  // namespace

// Draws the mesh into a render target of its own size. The vertices already start at 0,0, so no
// offset is applied. The renderer is shared with the frame being drawn, so its target and clip are
// saved first and put back even when drawing fails.
sdl::TextureHandle ScaledCopyCache::MakeMesh(SdlTexture& texture, const SdlTexture::MeshCopy& mesh) {
    if (_bytes + BytesOf(mesh.width, mesh.height) > _budget) return nullptr;
    sdl::TextureHandle copy(
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, mesh.width, mesh.height));
    if (!copy) return nullptr;
    SDL_Texture* before = SDL_GetRenderTarget(_renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(_renderer, &clip);
    bool drawn = SDL_SetRenderTarget(_renderer, copy.get()) == 0;
    if (drawn) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        // Transparent black, so that parts of the rectangle the mesh does not cover show nothing
        // when the copy is blended.
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderClear(_renderer);
        // The pieces are written, not blended: blending happens once, when the copy is drawn,
        // as it would have for each piece.
        SDL_SetTextureBlendMode(texture.Native(), SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture.Native(), 255, 255, 255);
        SDL_SetTextureAlphaMod(texture.Native(), 255);
        // Without indices SDL takes the vertices in order, three to a triangle.
        drawn = SDL_RenderGeometry(_renderer, texture.Native(), mesh.vertices.data(),
                                   static_cast<int>(mesh.vertices.size()),
                                   mesh.indices.empty() ? nullptr : mesh.indices.data(),
                                   static_cast<int>(mesh.indices.size())) == 0;
        SDL_SetTextureBlendMode(texture.Native(), SDL_BLENDMODE_BLEND);
    }
    // The target goes back before the clip, so that the clip is set for the caller's target and
    // not for the copy.
    SDL_SetRenderTarget(_renderer, before);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (!drawn) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    _bytes += BytesOf(mesh.width, mesh.height);
    ++_made;
    return copy;
}

// Moves the mesh to its own top left corner and looks for an identical one among the texture's
// records, so a panel that slides by whole pixels keeps its copy.
SDL_Texture* ScaledCopyCache::FindMesh(SdlTexture& texture, std::span<const SDL_Vertex> vertices,
                                       std::span<const int> indices, SDL_Rect& at) {
    if (vertices.empty()) return nullptr;
    // Only meshes on whole pixels (nine-slices are): one moved by whole pixels is then exactly
    // the same mesh, and SDL cuts it into the same pixels.
    for (const SDL_Vertex& v : vertices) {
        if (v.position.x != std::floor(v.position.x) || v.position.y != std::floor(v.position.y)) return nullptr;
    }
    float minX = vertices[0].position.x, minY = vertices[0].position.y;
    float maxX = minX, maxY = minY;
    for (const SDL_Vertex& v : vertices) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    // Corners from 10,20 to 74,52 give a 64 x 32 copy to be drawn at 10,20.
    const int x = static_cast<int>(std::floor(minX)), y = static_cast<int>(std::floor(minY));
    const int width = static_cast<int>(std::ceil(maxX)) - x, height = static_cast<int>(std::ceil(maxY)) - y;
    if (width <= 0 || height <= 0) return nullptr;
    // The scratch vector is a member so that its memory is reused from call to call; it is copied
    // only when a new record is added.
    _meshScratch.assign(vertices.begin(), vertices.end());
    for (SDL_Vertex& v : _meshScratch) {
        v.position.x -= static_cast<float>(x);
        v.position.y -= static_cast<float>(y);
    }
    at = {x, y, width, height};
    auto& meshes = texture.MeshCopies();
    for (auto& m : meshes) {
        // The vertex counts must be compared first, because the last comparison is given no end
        // for the second range. The index comparison gets both ends and checks the lengths itself.
        if (m.width != width || m.height != height || m.vertices.size() != _meshScratch.size() ||
            !std::equal(m.indices.begin(), m.indices.end(), indices.begin(), indices.end()) ||
            !std::equal(m.vertices.begin(), m.vertices.end(), _meshScratch.begin(), SameVertex))
            continue;
        if (!m.texture && m.lastFrame < _frame) m.texture = MakeMesh(texture, m);
        m.lastFrame = _frame;
        return m.texture.get();
    }
    // Same eviction as in Find, with a separate limit: a texture can hold this many meshes besides
    // its plain sizes.
    if (meshes.size() >= kSizesPerTexture) {
        auto oldest = std::min_element(meshes.begin(), meshes.end(),
                                       [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; });
        if (oldest->lastFrame >= _frame) return nullptr;
        if (oldest->texture) _bytes -= BytesOf(oldest->width, oldest->height);
        meshes.erase(oldest);
    }
    meshes.push_back({_meshScratch, {indices.begin(), indices.end()}, width, height, _frame, nullptr});
    return nullptr;
}

// The counter moves first, so everything drawn in the frame just ended counts as seen earlier from
// here on.
void ScaledCopyCache::EndFrame() {
    ++_frame;
    if (_frame % kSweepEvery != 0) return;
    // Drop textures that are gone and copies nobody drew lately; count what stays.
    _bytes = 0;
    // One pass both prunes and recounts. Copies of a destroyed texture went with it, so leaving
    // them out of the new sum is what takes them off the budget.
    std::erase_if(_textures, [&](const std::weak_ptr<SdlTexture>& weak) {
        auto texture = weak.lock();
        if (!texture) return true;
        // A copy last drawn in frame 60 survives the sweep at 180, as 60 + 120 is not below 180,
        // and goes at 240.
        std::erase_if(texture->Copies(), [&](const SdlTexture::ScaledCopy& c) { return c.lastFrame + kUnusedFrames < _frame; });
        std::erase_if(texture->MeshCopies(), [&](const SdlTexture::MeshCopy& m) { return m.lastFrame + kUnusedFrames < _frame; });
        for (const auto& c : texture->Copies()) {
            if (c.texture) _bytes += BytesOf(c.width, c.height);
        }
        for (const auto& m : texture->MeshCopies()) {
            if (m.texture) _bytes += BytesOf(m.width, m.height);
        }
        return false;
    });
}

}  // namespace engine::render
