#include "engine/render/sdl_render_device.h"

#include <cmath>

#include "engine/log/log.h"

namespace engine::render {
namespace {

class SdlTexture final : public Texture {
public:
    SdlTexture(TextureHandle t, int w, int h) : handle(std::move(t)), width(w), height(h) {}
    int Width() const override { return width; }
    int Height() const override { return height; }
    TextureHandle handle;
    int width, height;
};

SDL_Texture* Native(Texture* t) { return t ? static_cast<SdlTexture*>(t)->handle.get() : nullptr; }

SDL_FRect ToF(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

Vec2 SdlRenderDevice::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

TexturePtr SdlRenderDevice::CreateTexture(SDL_Surface& surface) {
    TextureHandle t(SDL_CreateTextureFromSurface(_renderer, &surface));
    if (!t) {
        log::Error("Cannot create a texture: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    // Smooth scaling: art is drawn at many sizes.
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    ++_stats.texturesCreated;
    return std::make_shared<SdlTexture>(std::move(t), surface.w, surface.h);
}

TexturePtr SdlRenderDevice::CreateTarget(int width, int height) {
    TextureHandle t(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!t) {
        log::Error("Cannot create a render target: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    ++_stats.texturesCreated;
    return std::make_shared<SdlTexture>(std::move(t), width, height);
}

void SdlRenderDevice::SetTarget(Texture* target) {
    SDL_SetRenderTarget(_renderer, Native(target));
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::Clear(Color32 c) {
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderDevice::FillRect(const Rect& rect, Color32 c) {
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r = ToF(rect);
    SDL_RenderFillRectF(_renderer, &r);
    ++_stats.drawCalls;
}

void SdlRenderDevice::DrawTexture(Texture& texture, const Rect* src, const Rect& dst, Color32 tint, double degrees,
                                  Flip flip) {
    SDL_Texture* t = Native(&texture);
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_Rect s;
    if (src) {
        s = {static_cast<int>(std::lround(src->x)), static_cast<int>(std::lround(src->y)),
             static_cast<int>(std::lround(src->width)), static_cast<int>(std::lround(src->height))};
    }
    SDL_FRect d = ToF(dst);
    if (degrees == 0 && flip == Flip::None) {
        SDL_RenderCopyF(_renderer, t, src ? &s : nullptr, &d);
    } else {
        SDL_RenderCopyExF(_renderer, t, src ? &s : nullptr, &d, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    ++_stats.drawCalls;
}

void SdlRenderDevice::DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) return;
    _scratch.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        _scratch[i] = SDL_Vertex{{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
    }
    SDL_Texture* t = Native(texture);
    if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    SDL_RenderGeometry(_renderer, t, _scratch.data(), static_cast<int>(_scratch.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    ++_stats.drawCalls;
}

void SdlRenderDevice::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Whole pixels that the clip covers; an empty clip must still clip everything.
    int l = static_cast<int>(std::floor(clip->x)), t = static_cast<int>(std::floor(clip->y));
    int r = static_cast<int>(std::ceil(clip->Right())), b = static_cast<int>(std::ceil(clip->Bottom()));
    SDL_Rect rect{l, t, std::max(r - l, 0), std::max(b - t, 0)};
    if (rect.w == 0 || rect.h == 0) rect = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

SurfaceHandle SdlRenderDevice::ReadPixels() {
    int w = 0, h = 0;
    if (SDL_GetRenderTarget(_renderer)) {
        SDL_QueryTexture(SDL_GetRenderTarget(_renderer), nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    }
    auto surface = NewArgbSurface(w, h);
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
        log::Error("Cannot read the frame's pixels: {}", SDL_GetError());
        return nullptr;
    }
    return surface;
}

void SdlRenderDevice::Present() {
    SDL_RenderPresent(_renderer);
    ++_stats.frames;
}

}  // namespace engine::render
