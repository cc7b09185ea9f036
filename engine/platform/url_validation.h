#pragma once
#include <string_view>

namespace engine::platform {

// Whether a text may be handed to the system browser: an absolute http or https address with a
// host, made only of visible ASCII (no spaces, no control characters, nothing a launcher could
// take for an option or a second argument), at most 2048 characters.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine::platform
