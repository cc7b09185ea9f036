/*
 * Loads the unit config and the definition files it names into a map of shared, immutable assets.
 * Load and LoadCollecting share one Read and differ in the callback: without one the first failure
 * is rethrown, with one a failing definition is reported and skipped. Failures to load the config
 * document or to read its root fields leave as exceptions in both modes, because they happen
 * outside the per-unit try.
 */
#include "game/battle/units_config.h"

#include <exception>

#include "engine/data/document.h"
#include "engine/scene/template_reader.h"

namespace game::battle {

const UnitAsset* UnitsConfig::Find(std::string_view id) const {
    auto it = units.find(id);
    return it == units.end() ? nullptr : it->second.get();
}

namespace {

constexpr const char* kConfigReference = "config/units_config.json";

UnitsConfig Read(const std::filesystem::path& dataRoot, const combat::content::AbilityLibrary& abilities,
                 const std::function<void(const engine::data::DataError&)>* problem) {
    const auto document =
        engine::data::Document::Load(engine::scene::ResolveDataPath(dataRoot, kConfigReference), kConfigReference);
    const engine::data::Field root = document.Root();
    root.RejectUnknown({"unitViewTemplate", "units"});
    UnitsConfig config;
    config.unitViewTemplate.name = root.Get<std::string>("unitViewTemplate");
    for (const auto& [id, fileField] : root["units"].Members()) {
        const std::string reference = fileField.AsString();
        try {
            std::filesystem::path file;
            try {
                file = engine::scene::ResolveDataPath(dataRoot, reference);
            } catch (const std::exception& e) {
                // Failing through the field ties a bad path to the config entry that holds it, not
                // to the file that could not be resolved.
                fileField.Fail(e.what());
            }
            const auto unitDocument = engine::data::Document::Load(file, reference);
            // The asset is named after the file, not the id: "units/knight.json" gives "knight",
            // whatever key it is listed under.
            UnitAsset asset =
                ReadUnitAsset(unitDocument.Root(), std::filesystem::path(reference).stem().string(), abilities);
            asset.file = reference;
            config.units.emplace(id, std::make_shared<const UnitAsset>(std::move(asset)));
        } catch (const engine::data::DataError& e) {
            // A DataError passes on unchanged, keeping its own file and pointer. The handler below
            // can give no more than the file.
            if (problem == nullptr) throw;
            (*problem)(e);
        } catch (const std::exception& e) {
            if (problem == nullptr) throw;
            (*problem)(engine::data::DataError(reference, "", e.what()));
        }
    }
    return config;
}

}  // namespace

UnitsConfig UnitsConfig::Load(const std::filesystem::path& dataRoot, const combat::content::AbilityLibrary& abilities) {
    return Read(dataRoot, abilities, nullptr);
}

UnitsConfig UnitsConfig::LoadCollecting(const std::filesystem::path& dataRoot,
                                        const combat::content::AbilityLibrary& abilities,
                                        const std::function<void(const engine::data::DataError&)>& problem) {
    return Read(dataRoot, abilities, &problem);
}

}  // namespace game::battle
