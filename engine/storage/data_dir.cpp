/*
 * Picks the folder for the game's data, makes sure it exists and can be written, and returns it or
 * throws StorageError. A given override wins; otherwise the environment and then the user database
 * supply a base folder. The reason for ignoring a setting travels with the choice, so later errors
 * can show it.
 */
#include "engine/storage/data_dir.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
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
    // A user without an entry gives return value 0 and a null result, so both are tested. pw_dir
    // points into buffer; the returned path copies it before buffer is freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir &&
        *result->pw_dir)
        return result->pw_dir;
    return {};
}

struct DataDirChoice {
    std::filesystem::path dir;
    std::string note;  // why the obvious choice was not taken, for the error message
};

DataDirChoice DefaultDataDir() {
    std::string note;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        // With /srv/d the result is /srv/d/reelbound; with the relative srv/d the note is set and
        // the home folder is used.
        if (p.is_absolute()) return {p / "reelbound", {}};
        note = fmt::format(" (XDG_DATA_HOME \"{}\" is ignored: it is not an absolute path)", xdg);
    }
    auto home = HomeDir();
    if (home.empty())
        throw StorageError("Cannot find a data folder: neither XDG_DATA_HOME nor a home folder is set" + note +
                           "; name one with --data-dir");
    return {home / ".local" / "share" / "reelbound", note};
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& overrideDir) {
    std::error_code ec;
    DataDirChoice choice;
    // An empty override counts as none. A relative one is resolved against the current directory
    // now, so a later change of directory does not move it.
    if (overrideDir && !overrideDir->empty()) {
        choice.dir = std::filesystem::absolute(*overrideDir, ec);
        if (ec) throw StorageError(fmt::format("Cannot use the data folder {}: {}", overrideDir->string(), ec.message()));
    } else {
        choice = DefaultDataDir();
    }
    std::filesystem::create_directories(choice.dir, ec);
    if (ec || !std::filesystem::is_directory(choice.dir, ec))
        throw StorageError(fmt::format("Cannot create the data folder {}: {}{}", choice.dir.string(),
                                       ec ? ec.message() : "a file is in the way", choice.note));
    // A folder we may not write (a read-only home, /proc) would fail later with a less clear error.
    if (::access(choice.dir.c_str(), W_OK | X_OK) != 0)
        throw StorageError(fmt::format("Cannot write to the data folder {}: {}{}", choice.dir.string(),
                                       std::strerror(errno), choice.note));
    return choice.dir;
}

}  // namespace engine::storage
