#include "game/shell/content_checks.h"

#include <algorithm>
#include <exception>

#include "engine/data/data_error.h"
#include "game/battle/unit_animation_listener.h"
#include "game/battle/units_check.h"
#include "game/combat/attacks/attack_kinds.h"
#include "game/economy/rewards/rewards_validation.h"

namespace game::shell {

namespace {

void CheckTablesContent(ContentCheckContext& context, ContentReport& report) {
    context.tables = balance::CheckTables(context.dataRoot / "tables", context.dataRoot,
                                          &economy::CheckRewardsContent);
    for (const auto& p : context.tables->problems) {
        if (p.error) {
            report.Error(p.text);
        } else {
            report.Warning(p.text);
        }
    }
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
    combat::content::AbilityLibrary library;
    for (const auto& file : files) {
        try {
            library.Add(file.stem().string(), combat::content::LoadAbilityFile(file, context.kinds));
        } catch (const std::exception& e) {
            report.Error(e.what());
        }
    }
    context.abilities = std::move(library);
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
        input, [&](std::string text) { report.Error(std::move(text)); },
        [&](std::string text) { report.Warning(std::move(text)); });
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
        {"units", &CheckUnitsContent},
        // Units, then the rewards, the slot machine and the screens add theirs here.
    };
    return checks;
}

ContentReport CheckContent(const std::filesystem::path& dataRoot, const engine::scene::ComponentRegistry* components) {
    ContentCheckContext context;
    context.dataRoot = dataRoot;
    context.components = components;
    context.animations = std::make_unique<engine::animation::AnimatorControllerLibrary>(dataRoot);
    battle::RegisterBattleAnimationBehaviours(context.animations->Behaviours());
    combat::RegisterAttackKinds(context.kinds, combat::AttackKindContext{context.random});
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
