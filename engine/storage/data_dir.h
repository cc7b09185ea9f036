#pragma once
#include <filesystem>
#include <optional>

#include "engine/storage/preferences.h"  // StorageError

namespace engine::storage {

// The folder that holds the player's saves and the log: `overrideDir` when given (--data-dir),
// else $XDG_DATA_HOME/reelbound, else ~/.local/share/reelbound. A relative XDG_DATA_HOME is
// ignored, as the XDG rules ask. The folder is created when missing; StorageError when it cannot
// be, or when no home folder is known.
std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& overrideDir = std::nullopt);

}  // namespace engine::storage
