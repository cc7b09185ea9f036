/*
 * Reads the two tutorial configurations into plain structs, answers lookups on them and checks the
 * content. Hint templates are read before the steps, so each step's hint id can be checked against
 * them during parsing. Values that break a rule are refused, while duplicate templates, steps and
 * types are skipped and noted as warnings. CheckTutorialContent runs these parsers, turns the
 * DataErrors they throw into list entries, and adds missing template files and missing hint texts.
 */
#include "game/ui/tutorials/tutorial_config.h"

#include <algorithm>
#include <tuple>

#include "engine/data/data_reference.h"
#include "engine/data/document.h"

namespace game::ui {

// The number follows the name without a separator, so TierUp and 2 give TierUp2. Finished steps
// are stored under this name, so changing an enum name or the format makes them count as
// unfinished.
std::string TutorialStepName(TutorialType type, std::int32_t step) {
    return std::string(engine::data::EnumToName(type)) + std::to_string(step);
}

TutorialDataConfig TutorialDataConfig::FromRecord(const engine::data::Field& record) {
    using engine::data::AtLeast;
    record.RejectUnknown({"tutorialDataByTypes", "hintTemplatesData"});
    TutorialDataConfig config;
    const auto templates = record["hintTemplatesData"];
    for (const auto& entry : templates.Elements()) {
        entry.RejectUnknown({"id", "hintTemplate"});
        TutorialTemplateData t;
        t.id = entry.Get<std::int32_t>("id");
        t.hintTemplate = entry.Get<std::string>("hintTemplate");
        // Only an empty reference is refused here. Whether the file exists is left to
        // CheckTutorialHintTemplates, which is given the data root.
        if (t.hintTemplate.empty()) entry["hintTemplate"].Fail("a hint needs a template");
        const bool twice = std::any_of(config.hintTemplatesData.begin(), config.hintTemplatesData.end(),
                                       [&t](const auto& other) { return other.id == t.id; });
        // Compared with the entries kept so far: ids 1, 2, 1 keep the first two, and the third
        // leaves only a warning.
        if (twice) {
            config.warnings.emplace_back(entry.File(), entry["id"].Pointer(),
                                         "a second hint with this id is skipped");
            continue;
        }
        config.hintTemplatesData.push_back(std::move(t));
    }
    for (const auto& byType : record["tutorialDataByTypes"].Elements()) {
        byType.RejectUnknown({"tutorialType", "tutorialData"});
        TutorialDataByType entry;
        entry.tutorialType = byType["tutorialType"].AsEnum<TutorialType>();
        for (const auto& stepField : byType["tutorialData"].Elements()) {
            stepField.RejectUnknown({"step", "hintId"});
            TutorialData d;
            // Steps count from 1, the one step IsTutorialPartDue opens without a predecessor; a
            // step 0 would never be due.
            d.step = stepField.Get<std::int32_t>("step", AtLeast<std::int32_t>(1));
            d.hintId = stepField.Get<std::int32_t>("hintId");
            const bool known = std::any_of(config.hintTemplatesData.begin(), config.hintTemplatesData.end(),
                                           [&d](const auto& t) { return t.id == d.hintId; });
            // Tested before the duplicate check, so even a step entry that would be skipped must
            // name an existing template.
            if (!known) stepField["hintId"].Fail("no hint template has id " + std::to_string(d.hintId));
            const bool twice = std::any_of(entry.tutorialData.begin(), entry.tutorialData.end(),
                                           [&d](const auto& other) { return other.step == d.step; });
            if (twice) {
                config.warnings.emplace_back(stepField.File(), stepField["step"].Pointer(),
                                             "a second entry of step " + std::to_string(d.step) + " is skipped");
                continue;
            }
            entry.tutorialData.push_back(d);
        }
        // The entry is not pushed yet, so FindType cannot find the entry itself. The test runs
        // after its steps are read, so a bad step inside a duplicate type is still refused. The
        // steps of a duplicate are dropped, not merged into the first entry.
        if (config.FindType(entry.tutorialType)) {
            config.warnings.emplace_back(byType.File(), byType["tutorialType"].Pointer(),
                                         "a second entry of " +
                                             std::string(engine::data::EnumToName(entry.tutorialType)) +
                                             " is skipped");
            continue;
        }
        config.tutorialDataByTypes.push_back(std::move(entry));
    }
    return config;
}

const TutorialDataByType* TutorialDataConfig::FindType(TutorialType type) const {
    const auto it = std::find_if(tutorialDataByTypes.begin(), tutorialDataByTypes.end(),
                                 [type](const auto& e) { return e.tutorialType == type; });
    // The pointer leads into the vector, so it holds only while tutorialDataByTypes is unchanged
    // and the config lives.
    return it != tutorialDataByTypes.end() ? &*it : nullptr;
}

const TutorialData* TutorialDataConfig::FindStep(TutorialType type, std::int32_t step) const {
    const auto* byType = FindType(type);
    // Null stands for a missing type as well as a missing step; the manager calls FindType first
    // to log which one it was.
    if (!byType) return nullptr;
    const auto it = std::find_if(byType->tutorialData.begin(), byType->tutorialData.end(),
                                 [step](const auto& d) { return d.step == step; });
    return it != byType->tutorialData.end() ? &*it : nullptr;
}

TutorialSettings TutorialSettings::FromRecord(const engine::data::Field& record) {
    using engine::data::NonNegative;
    record.RejectUnknown({"tutorialSettingsDatas"});
    TutorialSettings settings;
    // Unlike the data configuration, a second entry of a type is kept here without a warning, but
    // the lookup never reaches it.
    for (const auto& entry : record["tutorialSettingsDatas"].Elements()) {
        entry.RejectUnknown({"isShow", "tutorialType", "level", "wave"});
        TutorialSettingsData d;
        d.isShow = entry.Get<bool>("isShow");
        d.tutorialType = entry["tutorialType"].AsEnum<TutorialType>();
        d.level = entry.Get<std::int32_t>("level", NonNegative<std::int32_t>());
        d.wave = entry.Get<std::int32_t>("wave", NonNegative<std::int32_t>());
        settings.tutorialSettingsDatas.push_back(d);
    }
    return settings;
}

bool TutorialSettings::TryToShowTutorialBySettings(TutorialType type, std::int32_t level, std::int32_t wave) const {
    const auto it = std::find_if(tutorialSettingsDatas.begin(), tutorialSettingsDatas.end(),
                                 [type](const auto& d) { return d.tutorialType == type; });
    // A type without an entry counts as switched off.
    if (it == tutorialSettingsDatas.end() || !it->isShow) return false;
    // With an entry of level 2 and wave 3, a player at (2, 3) passes, while (2, 2) and (1, 9) do
    // not: wave matters only when the levels are equal.
    return std::tie(level, wave) >= std::tie(it->level, it->wave);
}

std::string TutorialDescription(const balance::BaseDataService& data, TutorialType type, std::int32_t step) {
    const std::string name = TutorialStepName(type, step);
    const auto* cell = data.GetParameterWithTags({std::string_view(name), kTutorialDescriptionColumn});
    // An empty result means either no row or a row with empty text. A caller that must tell them
    // apart asks the table itself, as CheckTutorialContent does.
    return cell ? cell->Value() : std::string();
}

std::vector<engine::data::DataError> CheckTutorialHintTemplates(const engine::data::Field& record,
                                                                const std::filesystem::path& dataRoot) {
    std::vector<engine::data::DataError> problems;
    for (const auto& entry : record["hintTemplatesData"].Elements()) {
        const auto field = entry["hintTemplate"];
        const auto reference = field.AsString();
        std::error_code ec;
        // The reference is tested before it is joined to dataRoot, so one with a problem is never
        // looked up on disk and gets one error, not two.
        if (auto problem = engine::data::DataReferenceProblem(reference)) {
            problems.emplace_back(field.File(), field.Pointer(), *problem);
        } else if (!std::filesystem::is_regular_file(dataRoot / reference, ec)) {
            problems.emplace_back(field.File(), field.Pointer(), "no template file " + reference);
        }
    }
    return problems;
}

TutorialContentProblems CheckTutorialContent(const std::filesystem::path& configDir,
                                             const balance::BaseDataService* data) {
    TutorialContentProblems problems;
    const std::string dataFile(kTutorialDataConfigFile);
    const std::string settingsFile(kTutorialSettingsFile);
    const auto load = [&](const std::string& reference) {
        // configDir already is the config folder, so only the file name is joined to it:
        // config/tutorial_settings.json is opened as tutorial_settings.json inside configDir. The
        // full reference is passed on beside the path.
        return engine::data::Document::Load(configDir / std::filesystem::path(reference).filename(), reference);
    };
    // Each file has its own try block, so an error in the settings does not keep the data file
    // from being checked.
    try {
        const auto doc = load(settingsFile);
        (void)TutorialSettings::FromRecord(doc.Root());
    } catch (const engine::data::DataError& e) {
        problems.errors.push_back(e);
    }
    try {
        const auto doc = load(dataFile);
        // A DataError thrown here ends this block, so the template and text checks run only on a
        // configuration that parsed.
        const auto config = TutorialDataConfig::FromRecord(doc.Root());
        for (const auto& w : config.warnings) problems.warnings.push_back(w.what());
        // Template references start at the data root, taken as the parent of configDir:
        // data/config gives data. A trailing separator would make parent_path return the config
        // folder itself.
        for (auto& e : CheckTutorialHintTemplates(doc.Root(), configDir.parent_path())) problems.errors.push_back(e);
        // Without a data service only the text check is left out. In the lookup, the temporary
        // step name lives until the condition is evaluated, so the view into it stays valid during
        // the call.
        if (data) {
            for (const auto& byType : config.tutorialDataByTypes)
                for (const auto& d : byType.tutorialData)
                    if (!data->GetParameterWithTags({std::string_view(TutorialStepName(byType.tutorialType, d.step)),
                                                     kTutorialDescriptionColumn}))
                        problems.warnings.push_back("Table \"" + std::string(kTutorialsTable) + "\": no \"" +
                                                    std::string(kTutorialDescriptionColumn) + "\" row for " +
                                                    TutorialStepName(byType.tutorialType, d.step) +
                                                    ": the hint shows without text");
        }
    } catch (const engine::data::DataError& e) {
        problems.errors.push_back(e);
    }
    return problems;
}

}  // namespace game::ui
