#pragma once
#include "engine/platform/platform.h"

namespace engine::window {

// Opens web addresses in the system browser through SDL.
class SdlUrlOpener final : public platform::IUrlOpener {
public:
    bool OpenUrl(std::string_view url) override;
};

// Only http and https addresses without control characters or spaces are passed on: a link's
// text comes from data, and a browser handed "file:" or a shell-looking string is a risk.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine::window
