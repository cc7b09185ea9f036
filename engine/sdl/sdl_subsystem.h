#pragma once
#include <SDL.h>

#include <cstdint>

namespace engine::sdl {

// Keeps SDL subsystems (video and events, audio, ...) started while alive; SDL counts starts
// per subsystem, so several owners may hold the same one.
class SdlSubsystem {
public:
    explicit SdlSubsystem(std::uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    bool Ok() const { return _ok; }

private:
    std::uint32_t _flags;
    bool _ok = false;
};

}  // namespace engine::sdl
