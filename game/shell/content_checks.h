#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller_library.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/tasks/scheduler.h"
#include "game/battle/units_config.h"
#include "game/balance/check_tables.h"
#include "game/combat/content/ability_kind_registry.h"
#include "game/combat/content/ability_loader.h"
#include "game/slot_machine/slot_machine_config.h"

namespace game::shell {

// What the content checks found: one line per problem, "file: /json/pointer: message" or
// "table/row/column: message". Warnings are printed and pass.
class ContentReport {
public:
    struct Problem {
        bool error = true;
        std::string text;
    };
    void Error(std::string text) { _problems.push_back({true, std::move(text)}); }
    void Warning(std::string text) { _problems.push_back({false, std::move(text)}); }
    const std::vector<Problem>& Problems() const { return _problems; }
    std::size_t ErrorCount() const;

private:
    std::vector<Problem> _problems;
};

// What the checks share, in the order they run: each check may read what an earlier one loaded
// (and leaves what it loaded for the later ones). A check that finds its input missing because
// an earlier one failed says nothing more about it.
struct ContentCheckContext {
    std::filesystem::path dataRoot;
    // The game's component types, as start-up registers them (null: templates are not checked).
    const engine::scene::ComponentRegistry* components = nullptr;
    // Controllers and clips, with the game's behaviour types registered.
    std::unique_ptr<engine::animation::AnimatorControllerLibrary> animations;
    // The attack kinds are registered as start-up registers them; nothing is drawn.
    engine::random::SeededRandom random{0};
    engine::tasks::Scheduler scheduler;
    combat::content::AbilityKindRegistry kinds;
    // "tables": the balance tables and the character and enemy records.
    std::optional<balance::TablesCheck> tables;
    // "abilities": every definition that could be read.
    std::optional<combat::content::AbilityLibrary> abilities;
    // "slot_machine": the machine's configuration, when it has no problem.
    std::optional<slot_machine::SlotMachineConfig> slotMachine;
    // "units": every unit definition that could be read.
    std::optional<battle::UnitsConfig> units;
};

using ContentCheck = std::function<void(ContentCheckContext& context, ContentReport& report)>;

struct ContentCheckEntry {
    std::string name;
    ContentCheck check;
};

// The one list of content checks, in the order they run. A subsystem that ships content adds its
// check here (a function of its own folder, adapted in content_checks.cpp).
const std::vector<ContentCheckEntry>& ContentChecks();

// Runs every check of the list on a data folder.
ContentReport CheckContent(const std::filesystem::path& dataRoot,
                           const engine::scene::ComponentRegistry* components = nullptr);

// `reelbound check-content [DATA_DIR]`: prints every problem ("error: ..." / "warning: ...") and
// a summary line. True when no error was found.
bool RunCheckContent(const std::filesystem::path& dataRoot, std::ostream& out,
                     const engine::scene::ComponentRegistry* components = nullptr);

}  // namespace game::shell
