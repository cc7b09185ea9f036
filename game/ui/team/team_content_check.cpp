/*
 * Validates the team screen's two configuration files and the templates they name, collecting
 * problems instead of stopping at the first. A configuration that cannot be read adds its error
 * and skips its own template checks, while the other one is still checked. CheckTemplate looks for
 * the template file on disk and then, if a component registry was given, loads it and looks for
 * the expected component. Without a registry the templates are only checked for presence.
 */
#include "game/ui/team/team_content_check.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/data/document.h"
#include "engine/util/type_name.h"
#include "engine/scene/template_reader.h"
#include "game/ui/team/character_card_pool.h"
#include "game/ui/team/character_card_view.h"
#include "game/ui/team/team_element_view.h"
#include "game/ui/team/team_elements_view_config.h"

namespace game::ui::team {

namespace {

// An empty result means the error is already in `problems`. Only DataError is caught; other
// exceptions reach the caller.
template <class Config>
std::optional<Config> Read(const std::filesystem::path& dataRoot, std::string_view reference,
                           std::vector<engine::data::DataError>& problems) {
    const std::string file(reference);
    try {
        return Config::FromRecord(engine::data::Document::Load(dataRoot / file, file).Root());
    } catch (const engine::data::DataError& e) {
        problems.push_back(e);
    }
    return std::nullopt;
}

// The template's root component T, or a problem; `check` looks further at it.
template <class T, class Check>
void CheckTemplate(const std::filesystem::path& dataRoot, engine::scene::TemplateReader* templates,
                   const std::string& file, const std::string& pointer, const std::string& reference,
                   std::vector<engine::data::DataError>& problems, Check check) {
    // With an error code the file test returns false instead of throwing, so a path that cannot be
    // examined is reported like a missing one.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(engine::scene::ResolveDataPath(dataRoot, reference), ec)) {
        problems.emplace_back(file, pointer, "no template file " + reference);
        return;
    }
    if (!templates) return;
    // Whatever loading, the component search or `check` throws becomes one problem at this
    // pointer, so a broken template does not stop the checks after it.
    try {
        const engine::scene::TemplateComponent* component = templates->Load(reference)->FindComponent<T>();
        if (!component) {
            problems.emplace_back(file, pointer, reference + " holds no " + std::string(engine::util::ShortTypeName<T>()));
        } else {
            check(component->fields);
        }
    } catch (const std::exception& e) {
        problems.emplace_back(file, pointer, e.what());
    }
}

}  // namespace

std::vector<engine::data::DataError> CheckTeamScreenContent(const std::filesystem::path& dataRoot,
                                                            const engine::scene::ComponentRegistry* components) {
    std::vector<engine::data::DataError> problems;
    // Built only with a registry and kept outside the two blocks, so the card and badge checks
    // share one reader.
    std::optional<engine::scene::TemplateReader> templates;
    if (components) templates.emplace(dataRoot, *components);
    engine::scene::TemplateReader* reader = templates ? &*templates : nullptr;

    if (auto pool = Read<CharacterCardPoolConfig>(dataRoot, kCharacterCardPoolConfigFile, problems)) {
        // For the card it is enough that the component is there, hence the empty check.
        CheckTemplate<CharacterCardView>(dataRoot, reader, std::string(kCharacterCardPoolConfigFile), "/cardTemplate",
                                         pool->cardTemplate, problems, [](const engine::data::Field&) {});
    }
    if (auto strip = Read<TeamElementsViewConfig>(dataRoot, kTeamElementsViewConfigFile, problems)) {
        const std::string file(kTeamElementsViewConfigFile);
        for (std::size_t i = 0; i < strip->elementViews.size(); ++i) {
            const auto& entry = strip->elementViews[i];
            const std::string at = "/elementViews/" + std::to_string(i) + "/template";
            // The entry holds only a view template name: "team/element_fire" becomes
            // "templates/team/element_fire.json".
            CheckTemplate<TeamElementView>(dataRoot, reader, file, at, "templates/" + entry.viewTemplate.name + ".json",
                                           problems, [&](const engine::data::Field& fields) {
                                               // The strip counts abilities by the element the
                                               // badge itself declares, not by its entry here, so a
                                               // mismatch would count the wrong element or leave
                                               // the badge at 0. A badge that declares no element
                                               // is reported as well.
                                               const auto shown = fields.Find("elementType");
                                               if (!shown || shown->AsEnum<combat::ElementType>() != entry.elementType)
                                                   problems.emplace_back(file, at, "the badge shows another element");
                                           });
        }
    }
    return problems;
}

}  // namespace game::ui::team
