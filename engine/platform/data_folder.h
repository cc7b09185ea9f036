#pragma once
#include <filesystem>

namespace engine::platform {

// Where a program's shipped data may be, seen from the program's own file. An installed program
// sits in <prefix>/bin with its data in <prefix>/share/<name>/data, wherever the prefix is (a
// package, /usr/local, a folder in the home); a program run inside its build tree reads the
// sources' data, so that a designer's edit shows without a build.
struct DataFolderLayout {
    std::filesystem::path installed;  // relative to the executable's folder
    std::filesystem::path buildTree;
    std::filesystem::path developerData;
};

// The data folder for the program at `executable`: the installed one when it is there; else the
// developer's, but only for a program inside the build tree (an installed copy never reads the
// sources); else the installed one's path anyway, so that loading fails naming where it looked.
std::filesystem::path FindDataFolder(const std::filesystem::path& executable, const DataFolderLayout& layout);

// The running program's own file with links resolved (/proc/self/exe); empty when unknown.
std::filesystem::path RunningExecutable();

// FindDataFolder for this program, in the layout the build was configured with; looked up once.
const std::filesystem::path& ShippedDataFolder();

}  // namespace engine::platform
