#include "game/shell/network_status_settings.h"

#include "game/balance/config_json.h"

namespace game::shell {

NetworkStatusSettings NetworkStatusSettings::LoadFromFile(const std::filesystem::path& path) {
    nlohmann::json json = balance::ReadConfigJson(path);
    return {balance::RequireField<std::string>(json, "statusUrl", path.string())};
}

}  // namespace game::shell
