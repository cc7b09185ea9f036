/*
 * Checks a reference by its text alone, without touching the disk.
 */
#include "engine/data/data_reference.h"

#include <filesystem>

namespace engine::data {

std::optional<std::string> DataReferenceProblem(std::string_view reference) {
    const std::filesystem::path relative(reference);
    if (reference.empty() || relative.is_absolute() || relative.has_root_path())
        return "must be a path inside the data folder";
    // Whole components are compared: "a..b" passes, while "a/../b" is refused although it ends up
    // inside.
    for (const auto& part : relative) {
        if (part == "..") return "must not leave the data folder";
    }
    return std::nullopt;
}

}  // namespace engine::data
