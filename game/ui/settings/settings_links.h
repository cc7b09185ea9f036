#pragma once
#include <string>

namespace game::ui {

// The two addresses the settings screen opens: the privacy notice's links, handed over by the
// shell, which reads the notice's configuration.
struct SettingsLinks {
    std::string privacyPolicy;
    std::string termsOfUse;
};

}  // namespace game::ui
