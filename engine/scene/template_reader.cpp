#include "engine/scene/template_reader.h"

namespace engine::scene {

std::filesystem::path ResolveDataPath(const std::filesystem::path& dataRoot, const std::string& reference) {
    std::filesystem::path relative(reference);
    if (reference.empty() || relative.is_absolute()) {
        throw DataError("Asset reference '" + reference + "' must be a path inside the data folder");
    }
    for (const auto& part : relative) {
        if (part == "..") throw DataError("Asset reference '" + reference + "' must not leave the data folder");
    }
    return dataRoot / relative;
}

TemplateReader::TemplateReader(std::filesystem::path dataRoot, const ComponentRegistry& registry)
    : _dataRoot(std::move(dataRoot)), _registry(registry) {}

TemplatePtr TemplateReader::Load(const std::string& reference) {
    if (auto it = _cache.find(reference); it != _cache.end()) return it->second;
    if (_loading.contains(reference)) throw DataError(reference + ": the template contains itself");
    _loading.insert(reference);
    struct Done {
        std::set<std::string, std::less<>>& set;
        const std::string& ref;
        ~Done() { set.erase(ref); }
    } done{_loading, reference};

    ++_filesRead;
    nlohmann::json json = ReadJsonFile(ResolveDataPath(_dataRoot, reference), reference);
    TemplatePtr parsed = ParseTemplate(json, reference, _registry, Resolver());
    _cache.emplace(reference, parsed);
    return parsed;
}

}  // namespace engine::scene
