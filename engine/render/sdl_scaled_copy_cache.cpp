#include "engine/render/sdl_scaled_copy_cache.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine::render {
namespace {

void FlipPixels(SDL_Surface& s, Flip flip) {
    auto row = [&](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch); };
    if (static_cast<int>(flip) & static_cast<int>(Flip::Horizontal)) {
        for (int y = 0; y < s.h; ++y) std::reverse(row(y), row(y) + s.w);
    }
    if (static_cast<int>(flip) & static_cast<int>(Flip::Vertical)) {
        std::vector<Uint32> scratch(static_cast<std::size_t>(s.w));
        const std::size_t bytes = scratch.size() * sizeof(Uint32);
        for (int top = 0, bottom = s.h - 1; top < bottom; ++top, --bottom) {
            std::memcpy(scratch.data(), row(top), bytes);
            std::memcpy(row(top), row(bottom), bytes);
            std::memcpy(row(bottom), scratch.data(), bytes);
        }
    }
}

std::size_t BytesOf(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }

}  // namespace

ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer, std::size_t byteBudget) : _renderer(renderer), _budget(byteBudget) {}

void ScaledCopyCache::Track(const std::shared_ptr<SdlTexture>& texture) {
    if (texture && texture->Pixels()) _textures.push_back(texture);
}

sdl::TextureHandle ScaledCopyCache::Make(SdlTexture& texture, int width, int height, Flip flip) {
    SDL_Surface* source = texture.Pixels();
    if (!source || _bytes + BytesOf(width, height) > _budget) return nullptr;
    sdl::SurfaceHandle scaled;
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
    _bytes += BytesOf(width, height);
    ++_made;
    return copy;
}

SDL_Texture* ScaledCopyCache::Find(SdlTexture& texture, int width, int height, Flip flip) {
    if (!texture.Pixels() || width <= 0 || height <= 0) return nullptr;
    auto& copies = texture.Copies();
    for (auto& c : copies) {
        if (c.width != width || c.height != height || c.flip != flip) continue;
        // Seen in an earlier frame and asked for again: the size is worth a copy.
        if (!c.texture && c.lastFrame < _frame) c.texture = Make(texture, width, height, flip);
        c.lastFrame = _frame;
        return c.texture.get();
    }
    if (copies.size() >= kSizesPerTexture) {
        auto oldest = std::min_element(copies.begin(), copies.end(),
                                       [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; });
        // Every size was drawn this very frame: too many sizes to be worth keeping any more.
        if (oldest->lastFrame >= _frame) return nullptr;
        if (oldest->texture) _bytes -= BytesOf(oldest->width, oldest->height);
        copies.erase(oldest);
    }
    copies.push_back({width, height, flip, _frame, nullptr});
    return nullptr;
}

void ScaledCopyCache::EndFrame() {
    ++_frame;
    if (_frame % kSweepEvery != 0) return;
    // Drop textures that are gone and copies nobody drew lately; count what stays.
    _bytes = 0;
    std::erase_if(_textures, [&](const std::weak_ptr<SdlTexture>& weak) {
        auto texture = weak.lock();
        if (!texture) return true;
        std::erase_if(texture->Copies(), [&](const SdlTexture::ScaledCopy& c) { return c.lastFrame + kUnusedFrames < _frame; });
        for (const auto& c : texture->Copies()) {
            if (c.texture) _bytes += BytesOf(c.width, c.height);
        }
        return false;
    });
}

}  // namespace engine::render
