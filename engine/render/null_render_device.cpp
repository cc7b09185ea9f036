/*
 * Makes textures that hold only a width and a height, and counts each one in the stats.
 */
#include "engine/render/null_render_device.h"

namespace engine::render {
namespace {
class SizedTexture final : public Texture {
public:
    SizedTexture(int w, int h) : _w(w), _h(h) {}
    int Width() const override { return _w; }
    int Height() const override { return _h; }

private:
    int _w, _h;
};
}  // namespace

// Reads only the image's width and height; its pixels are not copied, so nothing can be read back
// later.
TexturePtr NullRenderDevice::CreateTexture(const PixelBuffer& image) {
    ++_stats.texturesCreated;
    return std::make_shared<SizedTexture>(image.width, image.height);
}

TexturePtr NullRenderDevice::CreateTarget(int width, int height) {
    ++_stats.texturesCreated;
    return std::make_shared<SizedTexture>(width, height);
}

}  // namespace engine::render
