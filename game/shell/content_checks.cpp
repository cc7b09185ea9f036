#include "game/shell/content_checks.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>

#include "engine/data/data_error.h"
#include "game/combat/attacks/attack_kinds.h"
#include "game/combat/content/ability_view_check.h"
#include "game/economy/rewards/rewards_validation.h"
#include "game/slot_machine/slot_machine_content_check.h"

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
    for (const auto& problem : slot_machine::CheckSlotMachineContent(context.dataRoot)) report.Error(problem.what());
}

// The definitions' projectiles and effects: templates that exist, effects that end.
void CheckAbilityViewsContent(ContentCheckContext& context, ContentReport& report) {
    if (!context.abilities) return;
    for (auto& problem : combat::content::CheckAbilityViews(*context.abilities, context.dataRoot / "abilities",
                                                            context.dataRoot / "templates"))
        report.Error(std::move(problem));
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
        {"ability views", &CheckAbilityViewsContent},
        // Units, then the rewards and the screens add theirs here; the units' check also runs
        // slot_machine::CheckAbilityElementsHaveSymbols over their abilities.
    };
    return checks;
}

ContentReport CheckContent(const std::filesystem::path& dataRoot) {
    ContentCheckContext context;
    context.dataRoot = dataRoot;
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

bool RunCheckContent(const std::filesystem::path& dataRoot, std::ostream& out) {
    const ContentReport report = CheckContent(dataRoot);
    for (const auto& p : report.Problems()) out << (p.error ? "error: " : "warning: ") << p.text << '\n';
    const std::size_t errors = report.ErrorCount();
    out << "check-content " << dataRoot.string() << ": " << errors << " error(s), "
        << report.Problems().size() - errors << " warning(s)\n";
    return errors == 0;
}

}  // namespace game::shell
