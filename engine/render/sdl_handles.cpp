/*
 * Creates 32-bit ARGB8888 surfaces; the handle is empty when SDL cannot make one.
 */
#include "engine/render/sdl_handles.h"

namespace engine::render {

SurfaceHandle NewArgbSurface(int width, int height) {
    return SurfaceHandle(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace engine::render
