/*
 * Loads templates by reference and caches them. Load passes its own Resolver to the parser, so a
 * nested template re-enters Load, and _loading holds the references still being parsed.
 */
#include "engine/scene/template_reader.h"

#include "engine/data/data_reference.h"

namespace engine::scene {

std::filesystem::path ResolveDataPath(const std::filesystem::path& dataRoot, const std::string& reference) {
    if (auto problem = data::DataReferenceProblem(reference))
        throw data::DataError(reference.empty() ? "\"\"" : reference, "", "the reference " + *problem);
    return dataRoot / std::filesystem::path(reference);
}

TemplateReader::TemplateReader(std::filesystem::path dataRoot, const ComponentRegistry& registry)
    : _dataRoot(std::move(dataRoot)), _registry(registry) {}

TemplatePtr TemplateReader::Load(const std::string& reference) {
    if (auto it = _cache.find(reference); it != _cache.end()) return it->second;
    // If a.json places b.json and b.json places a.json, the second Load of a.json finds it still
    // in _loading and throws here instead of recursing forever.
    if (_loading.contains(reference)) throw data::DataError(reference, "", "the template contains itself");
    _loading.insert(reference);
    // Clears the mark on an exception too, so a later retry is not mistaken for self-containment.
    struct Done {
        std::set<std::string, std::less<>>& set;
        const std::string& ref;
        ~Done() { set.erase(ref); }
    } done{_loading, reference};

    ++_filesRead;
    const data::Document document = data::Document::Load(ResolveDataPath(_dataRoot, reference), reference);
    TemplatePtr parsed = ParseTemplate(document, _registry, Resolver());
    _cache.emplace(reference, parsed);
    return parsed;
}

}  // namespace engine::scene
