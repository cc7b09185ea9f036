/*
 * Turns a path and a requested size into a device texture, decoding on the first request and
 * answering later ones from a map.
 */
#include "engine/render/texture_cache.h"

#include <string_view>

#include "engine/log/log.h"
#include "engine/render/log_texts.h"

namespace engine::render {

TextureCache::TextureCache(IRenderDevice& device, IImageCodec& codec, std::filesystem::path root)
    : _device(device), _codec(codec), _root(std::move(root)) {}

TexturePtr TextureCache::Load(const std::string& path, int width, int height) {
    if (auto it = _textures.find(std::make_tuple(std::string_view(path), width, height)); it != _textures.end()) {
        return it->second;
    }
    // The key holds the path as the caller wrote it, so a relative and an absolute spelling of one
    // file make two entries, as do two sizes.
    std::filesystem::path file = path;
    if (file.is_relative() && !_root.empty()) file = _root / file;
    TexturePtr texture;
    std::string error;
    if (auto image = _codec.Decode(file, width, height, error)) {
        texture = _device.CreateTexture(*image);
    } else {
        log::Error(log_texts::kCannotLoadImage, file.string(), error);
    }
    // A failed load is remembered too, so a missing file is reported once, not every frame.
    _textures.emplace(std::make_tuple(path, width, height), texture);
    return texture;
}

}  // namespace engine::render
