#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/field.h"

namespace engine::data {

// A parsed JSON text together with the name its errors carry: a data reference such as
// "config/game_config.json", a path, or a storage key. Copies share the parsed tree, and so do the
// fields read from it. Members keep their order in the file.
class Document {
public:
    // A syntax error, or a number no double holds (1e999), throws DataError naming the file and the
    // pointer of the value being read.
    static Document Parse(std::string_view text, std::string file);
    // A file that cannot be read throws DataError too; `file` names it in errors.
    static Document Load(const std::filesystem::path& path, std::string file);
    // Errors name the path.
    static Document Load(const std::filesystem::path& path);

    Field Root() const;
    const std::string& File() const;

private:
    explicit Document(std::shared_ptr<const detail::Tree> tree) : _tree(std::move(tree)) {}

    std::shared_ptr<const detail::Tree> _tree;
};

}  // namespace engine::data
