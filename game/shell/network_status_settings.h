#pragma once
#include <filesystem>
#include <string>

namespace game::shell {

// Where the connectivity probe looks: a small plain file whose successful retrieval means the
// device is online. Designer-set in data/config, overridden by --status-url.
struct NetworkStatusSettings {
    std::string statusUrl;

    static NetworkStatusSettings LoadFromFile(const std::filesystem::path& path);
};

}  // namespace game::shell
