#include "engine/render/texture_cache.h"

#include <SDL_image.h>

#include "engine/log/log.h"

namespace engine::render {

TextureCache::TextureCache(IRenderDevice& device, std::filesystem::path root) : _device(device), _root(std::move(root)) {}

SurfaceHandle TextureCache::Decode(const std::filesystem::path& file, int width, int height) {
    auto ext = file.extension().string();
    if (ext == ".svg" || ext == ".SVG") {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) return nullptr;
        SurfaceHandle s(IMG_LoadSizedSVG_RW(rw, width, height));
        SDL_RWclose(rw);
        return s;
    }
    return SurfaceHandle(IMG_Load(file.c_str()));
}

TexturePtr TextureCache::Load(const std::string& path, int width, int height) {
    auto key = std::make_tuple(path, width, height);
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    std::filesystem::path file = path;
    if (file.is_relative() && !_root.empty()) file = _root / file;
    TexturePtr texture;
    if (auto surface = Decode(file, width, height)) {
        texture = _device.CreateTexture(*surface);
    } else {
        log::Error("Cannot load image {}: {}", file.string(), IMG_GetError());
    }
    // A failed load is remembered too, so a missing file is reported once, not every frame.
    _textures.emplace(key, texture);
    return texture;
}

}  // namespace engine::render
