#include "engine/storage/data_dir.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/storage/preferences.h"

namespace engine::storage {
namespace {

std::filesystem::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service or a stripped environment): ask the user database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir &&
        *result->pw_dir)
        return result->pw_dir;
    return {};
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return p / "reelbound";
    }
    auto home = HomeDir();
    if (home.empty()) throw StorageError("Cannot find a data folder: neither XDG_DATA_HOME nor a home folder is set");
    return home / ".local" / "share" / "reelbound";
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& overrideDir) {
    std::filesystem::path dir = overrideDir && !overrideDir->empty() ? std::filesystem::absolute(*overrideDir)
                                                                     : DefaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec))
        throw StorageError(fmt::format("Cannot create the data folder {}: {}", dir.string(),
                                       ec ? ec.message() : "not a folder"));
    return dir;
}

}  // namespace engine::storage
