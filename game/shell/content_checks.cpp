#include "game/shell/content_checks.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>

#include "engine/data/data_error.h"
#include "engine/data/document.h"
#include "game/battle/environment/environment_check.h"
#include "game/battle/flow/flow_content_check.h"
#include "game/battle/formation/formation_check.h"
#include "game/battle/unit_animation_listener.h"
#include "game/battle/units_check.h"
#include "game/combat/attacks/attack_kinds.h"
#include "game/combat/content/ability_view_check.h"
#include "game/economy/rewards/rewards_validation.h"
#include "game/services/audio_config.h"
#include "game/slot_machine/slot_machine_content_check.h"
#include "game/slot_machine/view/sm_reel_content_check.h"
#include "game/ui/character_info/character_info_content_check.h"
#include "game/ui/main_menu/main_menu_content_check.h"
#include "game/ui/results/loose_screen_content_check.h"
#include "game/ui/preview/preview_content_check.h"
#include "game/ui/team/team_content_check.h"
#include "game/ui/feedback/feedback_configs.h"
#include "game/ui/tutorials/tutorial_config.h"
#include "game/ui/tutorials/tutorial_hints.h"

namespace game::shell {

namespace {

// The tables, with the rewards and the tutorials' hint texts that read them.
void CheckTablesContent(ContentCheckContext& context, ContentReport& report) {
    std::optional<ui::TutorialContentProblems> tutorials;
    context.tables = balance::CheckTables(
        context.dataRoot / "tables", context.dataRoot,
        [&tutorials](const std::filesystem::path& configDir, const balance::BaseDataService& data,
                     const balance::DifficultyConfig& difficulty, balance::TableDiagnostics& diagnostics) {
            economy::CheckRewardsContent(configDir, data, difficulty, diagnostics);
            tutorials = ui::CheckTutorialContent(configDir, &data);
        });
    for (const auto& p : context.tables->problems) {
        if (p.error) {
            report.Error(p.text);
        } else {
            report.Warning(p.text);
        }
    }
    // Tables that could not be read still leave the tutorial files worth checking on their own.
    if (!tutorials) tutorials = ui::CheckTutorialContent(context.dataRoot / "config", nullptr);
    for (const auto& e : tutorials->errors) report.Error(e.what());
    for (const auto& w : tutorials->warnings) report.Warning(w);
}

// Every definition file on its own, so that one bad file does not hide the next.
void CheckAbilitiesContent(ContentCheckContext& context, ContentReport& report) {
    const std::filesystem::path folder = context.dataRoot / "abilities";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        report.Error(folder.string() + ": is not a folder");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::map<std::string, std::shared_ptr<combat::AbilityAsset>, std::less<>> loaded;
    for (const auto& file : files) {
        try {
            loaded[file.stem().string()] = combat::content::LoadAbilityFile(file, context.kinds);
        } catch (const std::exception& e) {
            report.Error(e.what());
        }
    }
    // The composites' names, resolved among the definitions that could be read.
    for (const auto& problem : combat::content::LinkAbilityReferences(loaded, folder)) report.Error(problem.what());
    combat::content::AbilityLibrary library;
    for (auto& [name, asset] : loaded) library.Add(name, std::move(asset));
    context.abilities = std::move(library);
}

// The symbols and the machine's configuration, every problem with its file and field.
void CheckSlotMachineContent(ContentCheckContext& context, ContentReport& report) {
    const auto problems = slot_machine::CheckSlotMachineContent(context.dataRoot);
    for (const auto& problem : problems) report.Error(problem.what());
    if (!problems.empty()) return;
    const std::string reference(slot_machine::kSlotMachineConfigFile);
    context.slotMachine = slot_machine::ReadSlotMachineConfig(
        engine::data::Document::Load(context.dataRoot / reference, reference).Root(), context.dataRoot);
}

// Every active ability and base attack of the units, with the element a spin would pick it by.
void CheckUnitAbilitySymbols(const ContentCheckContext& context, ContentReport& report) {
    if (!context.slotMachine || !context.units) return;
    std::vector<slot_machine::UnitAbilityElement> elements;
    for (const auto& [id, asset] : context.units->units) {
        auto add = [&](const battle::UnitAbility& a, std::string pointer) {
            if (!a.asset) return;
            elements.push_back({asset->file, std::move(pointer), asset->unitName, a.asset->Name(), a.asset->Element()});
        };
        add(asset->autoAttack, "/autoAttack/asset");
        for (std::size_t i = 0; i < asset->abilities.size(); ++i)
            add(asset->abilities[i], "/abilities/" + std::to_string(i) + "/asset");
    }
    for (const auto& problem : slot_machine::CheckAbilityElementsHaveSymbols(*context.slotMachine, elements))
        report.Error(problem.what());
}

std::vector<std::string> Ids(const std::vector<balance::CharactersConfig::CharacterParameters>& rows) {
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r.Id);
    return ids;
}

void CheckUnitsContent(ContentCheckContext& context, ContentReport& report) {
    if (!context.abilities) return;
    battle::UnitsCheckInput input;
    input.dataRoot = context.dataRoot;
    input.abilities = &*context.abilities;
    input.components = context.components;
    input.animations = context.animations.get();
    if (context.tables && context.tables->characters && context.tables->enemies) {
        input.characterIds = Ids(context.tables->characters->CharactersParameters());
        std::vector<std::string> enemies;
        for (const auto& e : context.tables->enemies->EnemiesParameters()) enemies.push_back(e.Id);
        input.enemyIds = std::move(enemies);
    }
    context.units = battle::CheckUnits(
        input, [&](const engine::data::DataError& e) { report.Error(e.what()); },
        [&](const engine::data::DataError& e) { report.Warning(e.what()); });
    CheckUnitAbilitySymbols(context, report);
}

// The drawn reels: every symbol's icon its own (runs after the slot machine's check has read them).
void CheckReelsContent(ContentCheckContext& context, ContentReport& report) {
    if (!context.slotMachine || !context.slotMachine->symbols) return;
    for (const auto& problem : slot_machine::CheckReelIcons(*context.slotMachine->symbols)) report.Error(problem.what());
}

// The definitions' projectiles and effects: templates that exist, effects that end.
void CheckAbilityViewsContent(ContentCheckContext& context, ContentReport& report) {
    if (!context.abilities) return;
    for (auto& problem : combat::content::CheckAbilityViews(*context.abilities, context.dataRoot / "abilities",
                                                            context.dataRoot / "templates"))
        report.Error(std::move(problem));
}

// The main menu's tab list, its button templates and icons.
void CheckMainMenuContent(ContentCheckContext& context, ContentReport& report) {
    for (const auto& problem : ui::CheckMainMenuContent(context.dataRoot, context.components)) report.Error(problem.what());
}

// The defeat screen's hints, their pictures and their template.
void CheckLooseScreenContent(ContentCheckContext& context, ContentReport& report) {
    for (const auto& problem : ui::CheckLooseScreenContent(context.dataRoot, context.components))
        report.Error(problem.what());
}

// The team screen's card template and element badges.
void CheckTeamScreenContent(ContentCheckContext& context, ContentReport& report) {
    for (const auto& problem : ui::team::CheckTeamScreenContent(context.dataRoot, context.components))
        report.Error(problem.what());
}

// The scenery: its areas and chunk templates, and a known area for every level's "Biom".
void CheckEnvironmentContent(ContentCheckContext& context, ContentReport& report) {
    std::optional<std::vector<battle::EnvironmentBiomeRow>> rows;
    if (context.tables && context.tables->difficulty) {
        rows.emplace();
        for (const auto& d : context.tables->difficulty->DifficultiesesParameters())
            rows->push_back({d.Level, d.EnvironmentAreaId});
    }
    for (auto& problem : battle::CheckEnvironmentContent(context.dataRoot, rows ? &*rows : nullptr))
        report.Error(std::move(problem));
}

// The battle's pauses, distances and rage bar, and a boss rage on every level.
void CheckBattleFlowContent(ContentCheckContext& context, ContentReport& report) {
    std::optional<std::vector<battle::BossRageRow>> rows;
    if (context.tables && context.tables->difficulty) {
        rows.emplace();
        for (const auto& d : context.tables->difficulty->DifficultiesesParameters())
            rows->push_back({d.Level, d.BossRageAmount});
    }
    for (auto& problem : battle::CheckBattleFlowContent(context.dataRoot, rows ? &*rows : nullptr))
        report.Error(std::move(problem));
}

// The formations: the configuration, and a formation with a point per unit for every enemy team.
void CheckFormationsContent(ContentCheckContext& context, ContentReport& report) {
    std::optional<std::vector<battle::FormationTeamRow>> rows;
    if (context.tables && context.tables->enemies) {
        rows.emplace();
        for (const auto& t : context.tables->enemies->EnemiesTeamsParameters())
            rows->push_back({t.Id, t.FormationId, t.EnemiesIds.size()});
    }
    for (auto& problem : battle::CheckFormationContent(context.dataRoot, rows ? &*rows : nullptr))
        report.Error(std::move(problem));
}

// The character window's class icons and the ability window's description boxes.
void CheckCharacterInfoContent(ContentCheckContext& context, ContentReport& report) {
    for (const auto& problem : ui::CheckCharacterInfoContent(context.dataRoot)) report.Error(problem.what());
}

// The toasts, bars and floating numbers: every type present, every template a file.
void CheckFeedbackContent(ContentCheckContext& context, ContentReport& report) {
    for (const auto& problem : ui::feedback::CheckFeedbackContent(context.dataRoot)) report.Error(problem.what());
}

// The sound templates and the clips they play.
void CheckAudioContent(ContentCheckContext& context, ContentReport& report) {
    for (const auto& problem : services::CheckAudioContent(context.dataRoot)) report.Error(problem.what());
}

// The team and character preview's pictures and slot.
void CheckPreviewContent(ContentCheckContext& context, ContentReport& report) {
    for (const auto& problem : ui::CheckPreviewContent(context.dataRoot, context.components)) report.Error(problem.what());
}

// The tutorial bubbles: each hint template a view the manager can show.
void CheckTutorialHintsContent(ContentCheckContext& context, ContentReport& report) {
    if (!context.components) return;
    for (const auto& problem : ui::CheckTutorialHintViews(context.dataRoot, *context.components))
        report.Error(problem.what());
}

}  // namespace

std::size_t ContentReport::ErrorCount() const {
    return static_cast<std::size_t>(
        std::count_if(_problems.begin(), _problems.end(), [](const Problem& p) { return p.error; }));
}

const std::vector<ContentCheckEntry>& ContentChecks() {
    static const std::vector<ContentCheckEntry> checks = {
        {"tables", &CheckTablesContent},
        {"abilities", &CheckAbilitiesContent},
        {"slot_machine", &CheckSlotMachineContent},
        {"reels", &CheckReelsContent},
        {"ability views", &CheckAbilityViewsContent},
        {"units", &CheckUnitsContent},
        {"main menu", &CheckMainMenuContent},
        {"defeat screen", &CheckLooseScreenContent},
        {"team screen", &CheckTeamScreenContent},
        {"environment", &CheckEnvironmentContent},
        {"formations", &CheckFormationsContent},
        {"feedback", &CheckFeedbackContent},
        {"battle flow", &CheckBattleFlowContent},
        {"tutorial hints", &CheckTutorialHintsContent},
        {"character info", &CheckCharacterInfoContent},
        {"audio", &CheckAudioContent},
        {"preview", &CheckPreviewContent},
        // The rewards run with the tables; the screens add theirs here.
    };
    return checks;
}

ContentReport CheckContent(const std::filesystem::path& dataRoot, const engine::scene::ComponentRegistry* components) {
    ContentCheckContext context;
    context.dataRoot = dataRoot;
    context.components = components;
    context.animations = std::make_unique<engine::animation::AnimatorControllerLibrary>(dataRoot);
    battle::RegisterBattleAnimationBehaviours(context.animations->Behaviours());
    combat::RegisterAttackKinds(context.kinds, combat::AttackKindContext{context.random, context.scheduler});
    ContentReport report;
    for (const auto& entry : ContentChecks()) {
        try {
            entry.check(context, report);
        } catch (const std::exception& e) {
            // A check that cannot go on says why; the later ones still run.
            report.Error(e.what());
        }
    }
    return report;
}

bool RunCheckContent(const std::filesystem::path& dataRoot, std::ostream& out,
                     const engine::scene::ComponentRegistry* components) {
    const ContentReport report = CheckContent(dataRoot, components);
    for (const auto& p : report.Problems()) out << (p.error ? "error: " : "warning: ") << p.text << '\n';
    const std::size_t errors = report.ErrorCount();
    out << "check-content " << dataRoot.string() << ": " << errors << " error(s), "
        << report.Problems().size() - errors << " warning(s)\n";
    return errors == 0;
}

}  // namespace game::shell
