#include "engine/platform/data_folder.h"

#include <algorithm>
#include <system_error>

namespace engine::platform {
namespace {

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    const auto f = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    const auto d = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    // Compared by whole components: /build/debug2 is not inside /build/debug.
    auto [di, fi] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
    return di == d.end() || (std::next(di) == d.end() && di->empty());
}

}  // namespace

std::filesystem::path FindDataFolder(const std::filesystem::path& executable, const DataFolderLayout& layout) {
    // Without /proc the program cannot tell where it is; only the build's own folder is known.
    if (executable.empty()) return layout.developerData;
    const auto installed = (executable.parent_path() / layout.installed).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return installed;
    if (IsInside(executable, layout.buildTree)) return layout.developerData;
    return installed;
}

std::filesystem::path RunningExecutable() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

const std::filesystem::path& ShippedDataFolder() {
    // The build names the layout: see the install rules in the top CMakeLists.txt.
    static const std::filesystem::path folder =
        FindDataFolder(RunningExecutable(), {REELBOUND_INSTALLED_DATA, REELBOUND_BUILD_TREE, REELBOUND_SOURCE_DATA});
    return folder;
}

}  // namespace engine::platform
