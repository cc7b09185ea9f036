/*
 * Turns a data record into the notice's settings, first rejecting any key other than the three it
 * then reads as strings.
 */
#include "game/shell/privacy_notice_config.h"

namespace game::shell {

PrivacyNoticeConfig PrivacyNoticeConfig::FromRecord(const engine::data::Field& root) {
    root.RejectUnknown({"termsOfUseLink", "privacyPolicyLink", "privacyNoticeScreen"});
    return PrivacyNoticeConfig(root.Get<std::string>("termsOfUseLink"), root.Get<std::string>("privacyPolicyLink"),
                               root.Get<std::string>("privacyNoticeScreen"));
}

}  // namespace game::shell
