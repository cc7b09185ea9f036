/*
 * Checks that the view templates named by loaded abilities exist as files, and that those used as
 * effects stop by themselves. Each asset lists its uses through CollectViewTemplates, and each
 * effect's template is searched for a looping particle system. Problems are collected as text
 * rather than thrown, so one run can report many, each use against the ability file and field that
 * names the template.
 */
#include "game/combat/content/ability_view_check.h"

#include <fmt/format.h>

#include <map>
#include <optional>

#include "engine/data/data_error.h"
#include "engine/data/document.h"

namespace game::combat::content {
namespace {

using engine::data::Field;

// The pointer of the first particle system of a template (or its children) that loops; none
// when every one stops by itself.
std::optional<std::string> FindLoopingParticles(const Field& object) {
    if (auto components = object.Find("components")) {
        for (const Field& c : components->Elements()) {
            if (!c.IsObject() || c.GetOr<std::string>("type", "") != "ParticleSystem") continue;
            auto fields = c.Find("fields");
            // A component without "fields", or with a "looping" that is not a boolean, counts as
            // looping too; only an explicit false passes.
            auto looping = fields ? fields->Find("looping") : std::nullopt;
            // Particle systems loop unless told otherwise.
            if (!looping || !looping->IsBool() || looping->AsBool()) return c.Pointer();
        }
    }
    // An object's own components are searched before its children, depth first, and the first hit
    // ends the search.
    if (auto children = object.Find("children"))
        for (const Field& child : children->Elements())
            if (auto found = FindLoopingParticles(child)) return found;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> CheckAbilityViews(const AbilityLibrary& library, const std::filesystem::path& abilitiesFolder,
                                           const std::filesystem::path& templatesFolder) {
    std::vector<std::string> problems;
    std::map<std::string, std::optional<std::string>> looping;  // by template name: where it loops
    for (const auto& [name, asset] : library.All()) {
        if (!asset) continue;
        std::vector<ViewTemplateUse> uses;
        asset->CollectViewTemplates(uses);
        const std::string file = (abilitiesFolder / (name + ".json")).string();
        for (const ViewTemplateUse& use : uses) {
            const std::filesystem::path templateFile = templatesFolder / (use.view.name + ".json");
            std::error_code ec;
            if (!std::filesystem::is_regular_file(templateFile, ec)) {
                problems.push_back(engine::data::DataError(file, use.pointer,
                                                           fmt::format("names the view template '{}', but {} does not exist",
                                                                       use.view.name, templateFile.string()))
                                       .what());
                continue;
            }
            // Views that are not effects, such as projectiles, only have to exist.
            if (!use.isEffect) continue;
            // A template shared by several abilities is loaded and searched once, but a loop in it
            // is still reported for each use.
            auto known = looping.find(use.view.name);
            if (known == looping.end()) {
                std::optional<std::string> where;
                try {
                    where = FindLoopingParticles(engine::data::Document::Load(templateFile).Root());
                } catch (const std::exception& e) {
                    // `where` stays empty and is stored as such, so a template that cannot be read
                    // is reported once and not also as looping.
                    problems.push_back(e.what());
                }
                known = looping.emplace(use.view.name, where).first;
            }
            if (known->second)
                problems.push_back(engine::data::DataError(
                                       file, use.pointer,
                                       fmt::format("names the effect '{}', which loops ({}: {} does not set \"looping\": "
                                                   "false): it would never go back to its pool",
                                                   use.view.name, templateFile.string(), *known->second))
                                       .what());
        }
    }
    return problems;
}

}  // namespace game::combat::content
