/*
 * Reads a configuration file into JSON, turning both an unreadable file and a syntax error into a
 * ConfigError that starts with the path.
 */
#include "game/balance/config_json.h"

#include <fstream>

namespace game::balance {

nlohmann::json ReadConfigJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError(path.string() + ": the configuration file cannot be read");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw ConfigError(path.string() + ": not valid JSON (" + e.what() + ")");
    }
}

}  // namespace game::balance
