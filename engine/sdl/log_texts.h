#pragma once
#include <string_view>

// Every log text the SDL start-up writes, in one place. Texts with {} take fmt arguments.
namespace engine::sdl::log_texts {

inline constexpr std::string_view kCouldNotStart = "SDL could not start ({:#x}): {}";

}  // namespace engine::sdl::log_texts
