#pragma once
#include <cstdint>
#include <filesystem>

namespace engine::storage {

// Moves a store that cannot be used out of the way, to "<name>.corrupt-<unixMs>" (then "-1", "-2",
// ... while a name is taken), so a player's old file is kept for inspection and an earlier one is
// never overwritten. SQLite's companion files ("-wal", "-shm") move along with it: a stale
// write-ahead log left behind would otherwise be replayed into the fresh store. Returns the new
// path; throws StorageError when the file cannot be moved.
std::filesystem::path QuarantineFile(const std::filesystem::path& file, std::int64_t unixMs);

}  // namespace engine::storage
