#include "engine/sdl/sdl_subsystem.h"

#include "engine/log/log.h"
#include "engine/sdl/log_texts.h"

namespace engine::sdl {

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : _flags(flags) {
    _ok = SDL_InitSubSystem(flags) == 0;
    if (!_ok) log::Warning(log_texts::kCouldNotStart, flags, SDL_GetError());
}

SdlSubsystem::~SdlSubsystem() {
    if (!_ok) return;
    SDL_QuitSubSystem(_flags);
    // The last owner of everything shuts SDL down entirely, so no thread of it outlives us.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace engine::sdl
