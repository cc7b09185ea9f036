#pragma once
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/url_validation.h"

namespace engine::platform {

// Records the addresses it is asked to open; refuses the same ones the desktop opener refuses.
class FakeUrlOpener final : public IUrlOpener {
public:
    bool OpenUrl(std::string_view url) override {
        _requested.emplace_back(url);
        if (!IsOpenableUrl(url)) return false;
        _opened.emplace_back(url);
        return true;
    }
    const std::vector<std::string>& Opened() const { return _opened; }
    const std::vector<std::string>& Requested() const { return _requested; }

private:
    std::vector<std::string> _requested;
    std::vector<std::string> _opened;
};

}  // namespace engine::platform
