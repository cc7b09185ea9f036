#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/image_codec.h"
#include "engine/render/render_device.h"

namespace engine::render {

// Images by file, each decoded once. SVG art is rasterised at the size asked for (0: its own),
// so icons stay sharp at the size they are drawn.
class TextureCache {
public:
    TextureCache(IRenderDevice& device, IImageCodec& codec, std::filesystem::path root = {});

    // A path relative to the root (absolute paths are taken as they are); null when it cannot
    // be read, with one error in the log per file.
    TexturePtr Load(const std::string& path, int width = 0, int height = 0);
    std::size_t Count() const { return _textures.size(); }
    IRenderDevice& Device() { return _device; }

private:
    IRenderDevice& _device;
    IImageCodec& _codec;
    std::filesystem::path _root;
    // Looked up with a view of the path: art is asked for every frame, and a key copy each time
    // was most of a lookup.
    std::map<std::tuple<std::string, int, int>, TexturePtr, std::less<>> _textures;
};

}  // namespace engine::render
