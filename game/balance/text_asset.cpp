/*
 * Loads a regular file whole into memory, paired with its stem.
 */
#include "game/balance/text_asset.h"

#include <fstream>
#include <iterator>

namespace game::balance {

std::optional<TextAsset> ReadTextAsset(const std::filesystem::path& path) {
    std::error_code ec;
    // The error code overload makes a missing path read as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    TextAsset asset{path.stem().string(), std::string(std::istreambuf_iterator<char>(in), {})};
    if (in.bad()) return std::nullopt;
    return asset;
}

}  // namespace game::balance
