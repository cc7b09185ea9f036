#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/scene/template.h"

namespace engine::scene {

// Reads template files from the data folder by reference ("templates/loading_screen.json"),
// each file once for the life of the reader. Templates placed inside others load through the
// same reader; a template that ends up containing itself is an error.
class TemplateReader {
public:
    TemplateReader(std::filesystem::path dataRoot, const ComponentRegistry& registry);

    TemplatePtr Load(const std::string& reference);
    TemplateResolver Resolver() {
        return [this](const std::string& reference) { return Load(reference); };
    }
    std::size_t FilesRead() const { return _filesRead; }
    const std::filesystem::path& DataRoot() const { return _dataRoot; }

private:
    std::filesystem::path _dataRoot;
    const ComponentRegistry& _registry;
    std::map<std::string, TemplatePtr, std::less<>> _cache;
    std::set<std::string, std::less<>> _loading;
    std::size_t _filesRead = 0;
};

// The file a reference names; rejects references that leave the data folder.
std::filesystem::path ResolveDataPath(const std::filesystem::path& dataRoot, const std::string& reference);

}  // namespace engine::scene
