#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/field.h"
#include "game/balance/base_data_service.h"
#include "game/ui/tutorial_type.h"

namespace engine::data {
template <>
struct EnumTable<game::ui::TutorialType> {
    static constexpr std::string_view kTypeName = "TutorialType";
    static std::span<const EnumEntry<game::ui::TutorialType>> Entries() {
        static constexpr std::array<EnumEntry<game::ui::TutorialType>, 4> kEntries = {{
            {game::ui::TutorialType::Spin, "Spin"},
            {game::ui::TutorialType::Update, "Update"},
            {game::ui::TutorialType::NewCharacter, "NewCharacter"},
            {game::ui::TutorialType::TierUp, "TierUp"},
        }};
        return kEntries;
    }
};
}  // namespace engine::data

namespace game::ui {

inline constexpr std::string_view kTutorialDataConfigFile = "config/tutorial_data_config.json";
inline constexpr std::string_view kTutorialSettingsFile = "config/tutorial_settings.json";
inline constexpr std::string_view kTutorialsTable = "Tutorials";
inline constexpr std::string_view kTutorialDescriptionColumn = "Description";

// "Spin" and 1 give "Spin1": the preferences key of a finished step and the row of its hint text.
std::string TutorialStepName(TutorialType type, std::int32_t step);

struct TutorialData {
    std::int32_t step = 1;
    std::int32_t hintId = 0;
};

struct TutorialDataByType {
    TutorialType tutorialType = TutorialType::Spin;
    std::vector<TutorialData> tutorialData;
};

struct TutorialTemplateData {
    std::int32_t id = 0;
    std::string hintTemplate;
};

struct TutorialDataConfig {
    std::vector<TutorialDataByType> tutorialDataByTypes;
    std::vector<TutorialTemplateData> hintTemplatesData;
    // What was read past rather than refused: a second entry of a type or step (the first wins,
    // as the manager looks entries up front to back).
    std::vector<engine::data::DataError> warnings;

    // Every step's hint id names a template, so a shown step always has a view to show.
    static TutorialDataConfig FromRecord(const engine::data::Field& record);

    const TutorialDataByType* FindType(TutorialType type) const;
    const TutorialData* FindStep(TutorialType type, std::int32_t step) const;
};

struct TutorialSettingsData {
    bool isShow = false;
    TutorialType tutorialType = TutorialType::Spin;
    std::int32_t level = 0;
    std::int32_t wave = 0;
};

struct TutorialSettings {
    std::vector<TutorialSettingsData> tutorialSettingsDatas;

    static TutorialSettings FromRecord(const engine::data::Field& record);

    // Offered when the type's first entry shows it and the player has reached (level, wave):
    // the pair is compared in that order, so level 3 wave 0 is past level 2 wave 5.
    bool TryToShowTutorialBySettings(TutorialType type, std::int32_t level, std::int32_t wave) const;
};

// The hint text of a step, or empty when the table has no such row.
std::string TutorialDescription(const balance::BaseDataService& data, TutorialType type, std::int32_t step);

// Every hint template named by the data configuration's record is a file under dataRoot (the
// menu makes each at start, so a missing one would stop the game later, mid-start).
std::vector<engine::data::DataError> CheckTutorialHintTemplates(const engine::data::Field& record,
                                                                const std::filesystem::path& dataRoot);

// check-content's part: both configuration files read, and every configured step given a
// "Description" row (a missing row is a warning: the hint shows without text).
struct TutorialContentProblems {
    std::vector<engine::data::DataError> errors;
    std::vector<std::string> warnings;
};
TutorialContentProblems CheckTutorialContent(const std::filesystem::path& configDir,
                                             const balance::BaseDataService* data);

}  // namespace game::ui
