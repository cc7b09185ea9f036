/*
 * Looks for references in the shipped data that lead to no file, and for classes without an icon.
 * Problems are collected in a list, so one run can report several; an empty list means none was
 * found. The game configuration and the ability window's template are read under separate try
 * blocks, so a data error in the first does not prevent the check of the second.
 */
#include "game/ui/character_info/character_info_content_check.h"

#include <string>
#include <system_error>

#include "engine/data/document.h"
#include "engine/data/enum_names.h"
#include "engine/scene/template_reader.h"

namespace game::ui {

namespace {

constexpr const char* kGameConfigFile = "config/game_config.json";
constexpr const char* kAbilityInfoTemplate = "templates/character_info/ability_info_modal.json";

bool IsFile(const std::filesystem::path& dataRoot, const std::string& reference) {
    std::error_code ec;
    // The overload taking an error code returns false on a file system error instead of throwing,
    // so an unreachable path counts as a missing file.
    return std::filesystem::is_regular_file(engine::scene::ResolveDataPath(dataRoot, reference), ec);
}

}  // namespace

std::vector<engine::data::DataError> CheckClassIcons(const UnitClassIconsConfig& config,
                                                     const std::filesystem::path& dataRoot) {
    std::vector<engine::data::DataError> problems;
    for (std::size_t i = 0; i < config.icons.size(); ++i) {
        // The index goes into the reported path: a missing image in the second entry is reported
        // at "/unitClassIconsConfig/1/icon".
        if (!IsFile(dataRoot, config.icons[i].icon))
            problems.emplace_back(kGameConfigFile, "/unitClassIconsConfig/" + std::to_string(i) + "/icon",
                                  "no image file " + config.icons[i].icon);
    }
    // Walks the enumeration's table and not the configuration, so a class added to that table is
    // reported until it gets an icon entry.
    for (const auto& entry : engine::data::EnumTable<model::ClassType>::Entries()) {
        if (entry.value == model::ClassType::None || config.FindIcon(entry.value)) continue;
        problems.emplace_back(kGameConfigFile, "/unitClassIconsConfig", "no icon for the class " + std::string(entry.name));
    }
    return problems;
}

std::vector<engine::data::DataError> CheckCharacterInfoContent(const std::filesystem::path& dataRoot) {
    std::vector<engine::data::DataError> problems;
    try {
        const auto document = engine::data::Document::Load(dataRoot / kGameConfigFile, kGameConfigFile);
        const auto config = UnitClassIconsConfig::FromRecord(document.Root()["unitClassIconsConfig"]);
        for (auto& p : CheckClassIcons(config, dataRoot)) problems.push_back(std::move(p));
    } catch (const engine::data::DataError& e) {
        problems.push_back(e);
    }
    try {
        const auto document = engine::data::Document::Load(dataRoot / kAbilityInfoTemplate, kAbilityInfoTemplate);
        for (const auto& component : document.Root()["components"].Elements()) {
            if (component.Get<std::string>("type") != "CharacterAbilityInfoModal") continue;
            const auto boxes = component["fields"]["config"]["boxes"];
            for (std::size_t i = 0; i < boxes.Size(); ++i) {
                const std::string name = boxes[i].Get<std::string>("template");
                // The box gives a bare name: "x" is looked up as "templates/x.json".
                if (!IsFile(dataRoot, "templates/" + name + ".json"))
                    boxes[i]["template"].Fail("no template file templates/" + name + ".json");
            }
        }
    } catch (const engine::data::DataError& e) {
        problems.push_back(e);
    }
    return problems;
}

}  // namespace game::ui
