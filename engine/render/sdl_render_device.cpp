/*
 * Carries out the engine's drawing calls on an SDL renderer. Fills, textures, triangles and quads
 * end in the helpers Fill, Copy and Geometry, which do not count draw calls; the public methods
 * do. On a software renderer a cache of ready-scaled copies is asked first, and the normal SDL
 * path is used when it has nothing to offer. Blend mode is shared state: it rests at BLEND between
 * calls, and code that changes it must put it back.
 */
#include "engine/render/sdl_render_device.h"

#include <cmath>
#include <numbers>

#include "engine/log/log.h"
#include "engine/render/log_texts.h"
#include "engine/render/sdl_image_codec.h"
#include "engine/render/sdl_texture.h"

namespace engine::render {
namespace {

// The cast is unchecked, so only textures created by this class may be passed in.
SDL_Texture* Native(Texture* t) { return t ? static_cast<SdlTexture*>(t)->Native() : nullptr; }

SDL_FRect ToF(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // _copies exists only for a software renderer, and its presence is what switches on the
    // special paths below.
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        _copies = std::make_unique<ScaledCopyCache>(_renderer);
    }
}

Vec2 SdlRenderDevice::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

TexturePtr SdlRenderDevice::CreateTexture(const PixelBuffer& image) {
    // This surface borrows the image's pixels, so it may be used only within this call.
    sdl::SurfaceHandle surface = WrapPixels(image);
    sdl::TextureHandle t(surface ? SDL_CreateTextureFromSurface(_renderer, surface.get()) : nullptr);
    if (!t) {
        log::Error(log_texts::kCannotCreateTexture, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    // Smooth scaling: art is drawn at many sizes.
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    ++_stats.texturesCreated;
    auto texture = std::make_shared<SdlTexture>(std::move(t), image.width, image.height, false);
    if (_copies) {
        // Scaled copies are made from the texture's own pixels, in its own format, as SDL does.
        Uint32 format = 0;
        SDL_QueryTexture(texture->Native(), &format, nullptr, nullptr, nullptr);
        // Formats without four bytes per pixel, and the one with ten-bit colour channels, get no
        // kept pixels and are not tracked.
        if (SDL_BYTESPERPIXEL(format) == 4 && format != SDL_PIXELFORMAT_ARGB2101010) {
            // The conversion makes a surface with its own pixels, so it stays valid after the
            // caller's image is gone.
            texture->KeepPixels(sdl::SurfaceHandle(SDL_ConvertSurfaceFormat(surface.get(), format, 0)));
            _copies->Track(texture);
        }
    }
    return texture;
}

// Targets are not tracked for scaled copies, because later drawing changes their contents. A new
// target's contents are undefined until it is cleared.
TexturePtr SdlRenderDevice::CreateTarget(int width, int height) {
    sdl::TextureHandle t(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!t) {
        log::Error(log_texts::kCannotCreateRenderTarget, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    ++_stats.texturesCreated;
    return std::make_shared<SdlTexture>(std::move(t), width, height, true);
}

void SdlRenderDevice::SetTarget(Texture* target) {
    // Fill reads this flag to decide whether the darkening shortcut is allowed.
    _onTarget = target != nullptr;
    SDL_SetRenderTarget(_renderer, Native(target));
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::Clear(Color32 c) {
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    // SDL clears the whole target, ignoring the clip rectangle and replacing the alpha rather than
    // blending.
    SDL_RenderClear(_renderer);
}

void SdlRenderDevice::Fill(const Rect& rect, Color32 c) {
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r = ToF(rect);
    // Blending an opaque colour gives the colour itself, but the software renderer blends
    // pixel by pixel: a plain fill of a whole screen is several times cheaper.
    const bool opaque = c.a == 255;
    // A translucent black (a modal's backdrop over the whole window) only darkens what is
    // beneath: multiplying by the grey 255 - a gives the same colours for about half the work.
    // Only on the window, whose alpha is never read; a target's alpha must still build up.
    const bool darken = !opaque && c.r == 0 && c.g == 0 && c.b == 0 && !_onTarget;
    if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    if (darken) {
        // With a = 128 the grey is 127, and a channel of 100 becomes 100 * 127 / 255, about 50,
        // just as blending would give. With a = 0 the grey is 255 and nothing changes.
        const auto grey = static_cast<Uint8>(255 - c.a);
        SDL_SetRenderDrawColor(_renderer, grey, grey, grey, 255);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_MOD);
    }
    SDL_RenderFillRectF(_renderer, &r);
    // Later draws count on BLEND being set.
    if (opaque || darken) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::FillRect(const Rect& rect, Color32 c) {
    Fill(rect, c);
    ++_stats.drawCalls;
}

void SdlRenderDevice::Copy(Texture& texture, const Rect* src, const Rect& dst, Color32 tint, double degrees, Flip flip) {
    auto& sdl = static_cast<SdlTexture&>(texture);
    SDL_Texture* t = sdl.Native();
    SDL_FRect d = ToF(dst);
    // Copies hold the whole, unturned texture, so a source rectangle or a rotation rules them out.
    // Targets are left out because their pixels change.
    if (_copies && !src && degrees == 0 && !sdl.IsTarget()) {
        // The software renderer draws whole pixels, cutting the size towards zero.
        const int w = static_cast<int>(dst.width), h = static_cast<int>(dst.height);
        // At its own size and unflipped, the texture is already what a copy would be. A
        // 64-pixel-wide image drawn 100.7 wide looks up a copy 100 wide.
        if (w != sdl.Width() || h != sdl.Height() || flip != Flip::None) {
            if (SDL_Texture* copy = _copies->Find(sdl, w, h, flip)) {
                t = copy;
                // The drawn size now matches the copy exactly, so nothing is stretched again. The
                // flip is already in the copy and must not be applied twice.
                d.w = static_cast<float>(w);
                d.h = static_cast<float>(h);
                flip = Flip::None;
            }
            _stats.scaledCopies = _copies->CopiesMade();
        }
    }
    // SDL keeps the tint on the texture between draws, so it is set each time, on whichever of the
    // original or the copy is drawn.
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_Rect s;
    if (src) {
        s = {static_cast<int>(std::lround(src->x)), static_cast<int>(std::lround(src->y)),
             static_cast<int>(std::lround(src->width)), static_cast<int>(std::lround(src->height))};
    }
    if (degrees == 0 && flip == Flip::None) {
        SDL_RenderCopyF(_renderer, t, src ? &s : nullptr, &d);
    } else {
        // The null centre turns the image about the middle of its destination.
        SDL_RenderCopyExF(_renderer, t, src ? &s : nullptr, &d, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlRenderDevice::DrawTexture(Texture& texture, const Rect* src, const Rect& dst, Color32 tint, double degrees,
                                  Flip flip) {
    Copy(texture, src, dst, tint, degrees, flip);
    ++_stats.drawCalls;
}

void SdlRenderDevice::Geometry(Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) return;
    SDL_Texture* t = Native(texture);
    if (t) {
        // The vertices carry the colours, so a tint left behind by Copy has to be removed first.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    // Without indices, SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(_renderer, t, vertices.data(), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderDevice::DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) return;
    _scratch.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        _scratch[i] = SDL_Vertex{{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
    }
    ++_stats.drawCalls;
    // Meshes are image pieces (nine-slices, fills) drawn the same way frame after frame.
    if (_copies && texture && !static_cast<SdlTexture*>(texture)->IsTarget()) {
        SDL_Rect at{};
        // On a hit, the cache gives a ready picture of the mesh and, in at, where to draw it. The
        // vertex list goes in with its colours, so the copy is drawn untinted. On a miss the
        // triangles are drawn below.
        if (SDL_Texture* copy = _copies->FindMesh(*static_cast<SdlTexture*>(texture), _scratch, indices, at)) {
            SDL_SetTextureColorMod(copy, 255, 255, 255);
            SDL_SetTextureAlphaMod(copy, 255);
            SDL_RenderCopy(_renderer, copy, nullptr, &at);
            _stats.scaledCopies = _copies->CopiesMade();
            return;
        }
    }
    Geometry(texture, _scratch, indices);
}

// Turned quads gather into one triangle list. Without the copy cache every quad takes that way,
// giving a single Geometry call; with it, the unturned ones are drawn singly. Either way the batch
// counts as one draw call.
void SdlRenderDevice::DrawQuads(Texture* texture, std::span<const Quad> quads) {
    if (quads.empty()) return;
    _scratch.clear();
    _quadIndices.clear();
    auto flush = [&] {
        Geometry(texture, _scratch, _quadIndices);
        _scratch.clear();
        _quadIndices.clear();
    };
    for (const Quad& q : quads) {
        // The software renderer turns an unturned quad into a blit anyway; drawn as one here,
        // it can use a copy already at its size. Order is kept, so overlaps blend the same.
        if (_copies && q.degrees == 0) {
            // Turned quads gathered so far must be drawn first, or they would land on top of this
            // one. With none waiting, Geometry returns at once.
            flush();
            if (texture) Copy(*texture, nullptr, q.rect, q.color, 0, Flip::None);
            else Fill(q.rect, q.color);
            continue;
        }
        const Vec2 c = q.rect.Center();
        // With y pointing down, positive angles turn clockwise: for a 20 x 10 quad at 90 degrees,
        // the top left corner (-10, -5) moves to (5, -10) from the centre.
        const float a = q.degrees * std::numbers::pi_v<float> / 180.0f;
        const float hx = q.rect.width * 0.5f, hy = q.rect.height * 0.5f;
        const float cs = std::cos(a), sn = std::sin(a);
        const SDL_Color col{q.color.r, q.color.g, q.color.b, q.color.a};
        const int base = static_cast<int>(_scratch.size());
        auto corner = [&](float x, float y, float u, float v) {
            _scratch.push_back(SDL_Vertex{{c.x + x * cs - y * sn, c.y + x * sn + y * cs}, col, {u, v}});
        };
        corner(-hx, -hy, 0, 0);
        corner(hx, -hy, 1, 0);
        corner(hx, hy, 1, 1);
        corner(-hx, hy, 0, 1);
        // Two triangles share the diagonal between corners 0 and 2; a second quad, with base 4,
        // adds 4, 5, 6 and 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) _quadIndices.push_back(base + i);
    }
    flush();
    ++_stats.drawCalls;
}

void SdlRenderDevice::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Whole pixels that the clip covers; an empty clip must still clip everything.
    int l = static_cast<int>(std::floor(clip->x)), t = static_cast<int>(std::floor(clip->y));
    // Rounding outwards keeps partly covered pixels: x = 10.2 with width 5 ends at 15.2, so the
    // clip runs from 10 to 16.
    int r = static_cast<int>(std::ceil(clip->Right())), b = static_cast<int>(std::ceil(clip->Bottom()));
    SDL_Rect rect{l, t, std::max(r - l, 0), std::max(b - t, 0)};
    // This single pixel lies outside the output, so nothing drawn can show.
    if (rect.w == 0 || rect.h == 0) rect = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

std::optional<PixelBuffer> SdlRenderDevice::ReadPixels() {
    int w = 0, h = 0;
    // The size must come from whatever is being drawn into, as a target can differ in size from
    // the window.
    if (SDL_GetRenderTarget(_renderer)) {
        SDL_QueryTexture(SDL_GetRenderTarget(_renderer), nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    }
    PixelBuffer frame(w, h);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.pixels.data(), w * 4) != 0) {
        log::Error(log_texts::kCannotReadFramePixels, SDL_GetError());
        return std::nullopt;
    }
    return frame;
}

void SdlRenderDevice::Present() {
    SDL_RenderPresent(_renderer);
    if (_copies) _copies->EndFrame();
    ++_stats.frames;
}

}  // namespace engine::render
