#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh folder under the system's temporary folder for a benchmark's files, removed at the end.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "reelbound-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    BenchDir(BenchDir&& o) noexcept : _path(std::move(o._path)) { o._path.clear(); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
