/*
 * Wraps a new ARGB8888 surface in an owning handle, empty on failure.
 */
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

SurfaceHandle NewArgbSurface(int width, int height) {
    return SurfaceHandle(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace engine::sdl
