/*
 * Renames a file and its two companions to a free name in the same folder. For each candidate it
 * first checks that all three names are free, then moves the main file, then the companions that
 * exist. A main name taken in between leads to the next candidate; other failures throw
 * StorageError.
 */
#include "engine/storage/file_quarantine.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/storage/preferences.h"

namespace engine::storage {
namespace {

// Looks at the link itself, so a dangling symlink also counts as a taken name.
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Renames without ever replacing the target; false with errno EEXIST when the target is taken.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: check, then rename (only a concurrent writer could race us).
    if (Exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Appends to the full name, so a.db becomes a.db-wal rather than losing its extension.
std::filesystem::path WithSuffix(const std::filesystem::path& p, const char* suffix) {
    return std::filesystem::path(p.native() + suffix);
}

}  // namespace

std::filesystem::path QuarantineFile(const std::filesystem::path& file, std::int64_t unixMs) {
    // For a.db at 1700 the names tried are a.db.corrupt-1700, then a.db.corrupt-1700-1 up to -999.
    const std::string base = fmt::format("{}.corrupt-{}", file.native(), unixMs);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::filesystem::path target = attempt == 0 ? base : fmt::format("{}-{}", base, attempt);
        // SQLite finds a log by the database's name, so the three must keep matching names after
        // the move.
        if (Exists(target) || Exists(WithSuffix(target, "-wal")) || Exists(WithSuffix(target, "-shm"))) continue;
        if (!RenameNoReplace(file, target)) {
            if (errno == EEXIST) continue;
            throw StorageError(fmt::format("Cannot move {} aside to {}: {}", file.string(), target.string(),
                                           std::strerror(errno)));
        }
        for (const char* companion : {"-wal", "-shm"}) {
            auto from = WithSuffix(file, companion);
            if (!Exists(from)) continue;
            if (!RenameNoReplace(from, WithSuffix(target, companion)))
                throw StorageError(fmt::format("Cannot move {} aside: {}", from.string(), std::strerror(errno)));
        }
        return target;
    }
    throw StorageError(fmt::format("Cannot find a free name to move {} aside", file.string()));
}

}  // namespace engine::storage
