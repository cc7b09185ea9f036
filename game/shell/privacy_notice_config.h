/*
 * Keeps the two link targets and the screen template reference as three strings, set on
 * construction and handed out by const reference, so callers must not hold those references longer
 * than the config lives.
 */
#pragma once
#include <string>

#include "engine/data/field.h"

namespace game::shell {

// Designer-set: the two links and the notice's screen template (a template reference).
class PrivacyNoticeConfig {
public:
    PrivacyNoticeConfig() = default;
    // In the initialisers each parameter hides the member of the same name, so the moves read the
    // parameters.
    PrivacyNoticeConfig(std::string termsOfUseLink, std::string privacyPolicyLink, std::string privacyNoticeScreen)
        : termsOfUseLink(std::move(termsOfUseLink)),
          privacyPolicyLink(std::move(privacyPolicyLink)),
          privacyNoticeScreen(std::move(privacyNoticeScreen)) {}

    const std::string& TermsOfUse() const { return termsOfUseLink; }
    const std::string& PrivacyPolicy() const { return privacyPolicyLink; }
    const std::string& PrivacyNoticeScreen() const { return privacyNoticeScreen; }

    static PrivacyNoticeConfig FromRecord(const engine::data::Field& root);

private:
    std::string termsOfUseLink;
    std::string privacyPolicyLink;
    std::string privacyNoticeScreen;
};

}  // namespace game::shell
