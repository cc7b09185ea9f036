/*
 * Turns the defeat screen's data record into a LooseScreenConfig, checking each value as it is
 * read. Problems are raised through the field that holds the value, so an error can point at the
 * exact entry.
 */
#include "game/ui/results/loose_screen_config.h"

#include <system_error>

#include "engine/data/data_reference.h"
#include "engine/scene/template_reader.h"

namespace game::ui {

namespace {

// A reference that names a file of the data folder (checked only when the folder is known).
std::string FileReference(const engine::data::Field& field, const std::filesystem::path* dataRoot,
                          std::string_view kind) {
    std::string reference = field.As<std::string>();
    // The form of the reference is tested before a path is built from it.
    if (auto problem = engine::data::DataReferenceProblem(reference)) field.Fail(*problem);
    std::error_code ec;
    // With the error code the lookup does not throw; a path that cannot be examined counts as a
    // missing file and fails the field in the same way.
    if (dataRoot && !std::filesystem::is_regular_file(engine::scene::ResolveDataPath(*dataRoot, reference), ec))
        field.Fail("no " + std::string(kind) + " file " + reference);
    return reference;
}

}  // namespace

LooseScreenConfig LooseScreenConfig::FromRecord(const engine::data::Field& record, const std::filesystem::path* dataRoot) {
    // A misspelt key is reported here instead of being silently ignored.
    record.RejectUnknown({"looseScreenVariants", "hintViewTemplate"});
    LooseScreenConfig config;
    config.hintViewTemplate = FileReference(record["hintViewTemplate"], dataRoot, "template");
    // Hints keep the order of the data, and an empty list gives a configuration without hints.
    for (const auto& entry : record["looseScreenVariants"].Elements()) {
        entry.RejectUnknown({"screenType", "hintBackground", "hintText"});
        LooseScreenHintInfo hint;
        hint.screenType = entry["screenType"].AsEnum<MainMenuButtonType>();
        hint.hintBackground = FileReference(entry["hintBackground"], dataRoot, "image");
        hint.hintText = entry.Get<std::string>("hintText");
        if (hint.hintText.empty()) entry["hintText"].Fail("a hint needs a text");
        config.looseScreenVariants.push_back(std::move(hint));
    }
    return config;
}

}  // namespace game::ui
