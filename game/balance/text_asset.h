#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace game::balance {

// A text file shipped with the game: its name without extension (a table's name) and its bytes.
struct TextAsset {
    std::string name;
    std::string text;
};

// Null when the file is missing or cannot be read.
std::optional<TextAsset> ReadTextAsset(const std::filesystem::path& path);

}  // namespace game::balance
