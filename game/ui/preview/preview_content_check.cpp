/*
 * Checks the preview's three templates and gathers the problems in one list. Each file is first
 * read as plain data to look for missing sprite files, then, if a component registry was given,
 * loaded as a template to see that it carries its required components. A file that fails to load
 * becomes a problem itself, so the ones after it are still checked.
 */
#include "game/ui/preview/preview_content_check.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/data/document.h"
#include "engine/input/collider_2d.h"
#include "engine/render/raw_image.h"
#include "engine/scene/template_reader.h"
#include "engine/util/type_name.h"
#include "game/ui/preview/character_preview_container.h"
#include "game/ui/preview/preview_image_raycaster.h"

namespace game::ui {

namespace {

// Every "sprite" a component of the tree names must be a file of the data folder.
void CheckSprites(const std::filesystem::path& dataRoot, const engine::data::Field& node,
                  std::vector<engine::data::DataError>& problems) {
    if (auto components = node.Find("components")) {
        for (const auto& component : components->Elements()) {
            auto fields = component.Find("fields");
            auto sprite = fields ? fields->Find("sprite") : std::nullopt;
            // A component without a sprite, or with an empty one, is no problem. The type is
            // tested before the text is taken.
            if (!sprite || !sprite->IsString() || sprite->StringRef().empty()) continue;
            // With an error code the file test does not throw: a path that cannot be examined
            // counts as a missing image.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(engine::scene::ResolveDataPath(dataRoot, sprite->StringRef()), ec))
                problems.emplace_back(sprite->File(), sprite->Pointer(), "no image file " + sprite->StringRef());
        }
    }
    // Goes down the whole tree, adding to the same list.
    if (auto children = node.Find("children"))
        for (const auto& child : children->Elements()) CheckSprites(dataRoot, child, problems);
}

template <class C>
void Require(const engine::scene::Template& source, const std::string& file,
             std::vector<engine::data::DataError>& problems) {
    if (!source.HasComponent<C>())
        problems.emplace_back(file, "/components", "no " + std::string(engine::util::ShortTypeName<C>()) + " component");
}

template <class... Required>
void CheckTemplate(const std::filesystem::path& dataRoot, std::optional<engine::scene::TemplateReader>& templates,
                   std::string_view reference, std::vector<engine::data::DataError>& problems) {
    const std::string file(reference);
    try {
        // Runs before the template is loaded, so missing images are listed even when that load
        // throws.
        CheckSprites(dataRoot, engine::data::Document::Load(dataRoot / file, file).Root(), problems);
        // Without a registry the check ends here, with only the data and its images examined.
        if (!templates) return;
        const auto source = templates->Load(file);
        (Require<Required>(*source, file, problems), ...);
    } catch (const engine::data::DataError& e) {
        // Kept as it is, with the file and field it already names; the handler below knows only
        // the file.
        problems.push_back(e);
    } catch (const std::exception& e) {
        problems.emplace_back(file, "", e.what());
    }
}

}  // namespace

std::vector<engine::data::DataError> CheckPreviewContent(const std::filesystem::path& dataRoot,
                                                         const engine::scene::ComponentRegistry* components) {
    std::vector<engine::data::DataError> problems;
    std::optional<engine::scene::TemplateReader> templates;
    // One reader, made only when there is a registry, serves all three checks.
    if (components) templates.emplace(dataRoot, *components);
    CheckTemplate<engine::render::RawImage, PreviewImageRaycaster>(dataRoot, templates, kTeamPreviewImageTemplate,
                                                                   problems);
    CheckTemplate<engine::render::RawImage, PreviewImageRaycaster>(dataRoot, templates,
                                                                   kCharacterPreviewImageTemplate, problems);
    CheckTemplate<CharacterPreviewContainer, engine::input::Collider2D>(dataRoot, templates, kPreviewSlotTemplate,
                                                                        problems);
    return problems;
}

}  // namespace game::ui
