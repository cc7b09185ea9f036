#include "game/shell/privacy_notice_config.h"

#include "game/balance/config_json.h"

namespace game::shell {

PrivacyNoticeConfig PrivacyNoticeConfig::LoadFromFile(const std::filesystem::path& path) {
    nlohmann::json json = balance::ReadConfigJson(path);
    const std::string source = path.filename().string();
    return PrivacyNoticeConfig(balance::RequireField<std::string>(json, "termsOfUseLink", source),
                               balance::RequireField<std::string>(json, "privacyPolicyLink", source),
                               balance::RequireField<std::string>(json, "privacyNoticeScreen", source));
}

}  // namespace game::shell
