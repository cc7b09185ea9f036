/*
 * Opens one named screen over the battle, from a text such as "ability:Knight:1". A single table
 * holds each screen's name, its argument kinds and its opening function; parsing, the listed forms
 * and the opening all read that table. Parsing checks the arguments first, and the openers rely on
 * it when they index and convert them. The driver hears the start signal, then looks after each
 * frame whether the battle screen is the current one, and tries the request once.
 */
#include "game/shell/open_screen.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>

#include "engine/di/container.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/signals/signal_bus.h"
#include "game/balance/game_balance_service.h"
#include "game/economy/rewards/reward_constants.h"
#include "game/economy/rewards/rewards_service.h"
#include "game/shell/game_options.h"
#include "game/shell/log_texts.h"
#include "game/shell/signals/game_signals.h"
#include "game/economy/roster/i_player_team_service.h"
#include "game/ui/character_info/character_abilities_handler.h"
#include "game/ui/character_info/character_info_modal.h"
#include "game/ui/main_menu/menu_screens.h"
#include "game/ui/results/loose_screen.h"
#include "game/ui/results/low_energy_screen.h"
#include "game/ui/results/victory_screen.h"
#include "game/ui/settings/settings_screen.h"
#include "libs/navigation/stack_navigator.h"

namespace game::shell {

namespace {

using Args = std::span<const std::string>;
using Opener = void (*)(engine::di::Container& main, Args args);

quillfern::navigation::StackNavigator& Navigator(engine::di::Container& main) {
    return main.Resolve<quillfern::navigation::StackNavigator>();
}

// Relies on IsWholeNumber having passed the text. On its own it gives 0 for text that is no number
// or is out of range, and ignores whatever follows the digits.
std::int32_t ToInt(const std::string& text) {
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The level as the player counts it; the screen takes it zero-based, as the battle hands it over.
// The level's boss bundle is granted first, as beating its boss grants it, so that the screen has
// it to present; a level without one shows the texts only.
void OpenVictory(engine::di::Container& main, Args args) {
    const std::int32_t bossLevel = ToInt(args[0]) - 1;
    auto* rewards = main.TryResolve<economy::RewardsService>();
    auto* balance = main.TryResolve<balance::GameBalanceService>();
    const auto rewardId = balance ? balance->GetRewardId(bossLevel) : std::nullopt;
    // If a service, the reward id or the constructed reward is missing, the grant is skipped and
    // the screen is still pushed.
    if (rewards && rewardId && !rewardId->empty()) {
        if (auto reward = rewards->ConstructReward(economy::RewardConstants::BossRewardId(bossLevel), *rewardId))
            rewards->ReceiveReward(reward);
    }
    Navigator(main).Push<ui::VictoryScreen>().Initialize(bossLevel);
}
// The roster's own object, so that upgrades in the window change the saved character; the id
// as the roster writes it or in any case ("knight" finds "Knight").
economy::UnitDataPtr RosterCharacter(engine::di::Container& main, const std::string& id) {
    const auto& roster = main.Resolve<economy::IPlayerTeamService>().GetAllUnits();
    const auto lower = [](std::string text) {
        // The parameter is an unsigned char because tolower is undefined for negative values,
        // which a plain char can hold for bytes outside ASCII.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    // An exact match anywhere in the roster wins before case is ignored: with "knight" and
    // "Knight" both present, "Knight" finds the second whatever their order.
    for (const auto& unit : roster)
        if (unit->Id() == id) return unit;
    for (const auto& unit : roster)
        if (lower(unit->Id()) == lower(id)) return unit;
    // Found out only on opening, since parsing checks that the id is not empty but not that the
    // roster has it.
    throw OpenScreenError("the roster holds no character \"" + id + "\"");
}

ui::CharacterInfoModal& OpenCharacterInfo(engine::di::Container& main, const std::string& id) {
    return ui::CharacterInfoModal::Open(Navigator(main), RosterCharacter(main, id));
}
void OpenCharacter(engine::di::Container& main, Args args) { OpenCharacterInfo(main, args[0]); }
// The slot is the window's slot index, counted from 0 left to right, pressed as a player would.
void OpenAbility(engine::di::Container& main, Args args) {
    auto& modal = OpenCharacterInfo(main, args[0]);
    auto* abilities = modal.FindScreenComponent<ui::CharacterAbilitiesHandler>();
    // With four slots, 0 to 3 pass the test below and 4 is refused. A negative number would turn
    // into a huge index and be refused as well.
    const auto slot = static_cast<std::size_t>(ToInt(args[1]));
    if (!abilities || slot >= abilities->AbilitySlots().size())
        throw OpenScreenError("the character window has no ability slot " + args[1]);
    abilities->OnSlotPressed(*abilities->AbilitySlots()[slot]);
}
// As the team tab opens it, so the tab bar shows the team selected.
void OpenTeam(engine::di::Container& main, Args) {
    if (auto* menu = main.TryResolve<ui::MainMenuScreen>()) {
        menu->SetScreen(ui::MainMenuButtonType::TeamTab);
    } else {
        // Without a menu there is no tab to select, so the screen is opened directly.
        main.Resolve<ui::IMainMenuScreens>().OpenTeamScreen();
    }
}
void OpenDefeat(engine::di::Container& main, Args) { Navigator(main).Push<ui::LooseScreen>(); }
void OpenLowEnergy(engine::di::Container& main, Args) { Navigator(main).Push<ui::LowEnergyScreen>(); }
void OpenSettings(engine::di::Container& main, Args) { Navigator(main).Push<ui::SettingsScreen>(); }

// One screen that can be opened. The kinds in args must agree in number and order with the indexes
// the opener reads: for "ability", args[0] is the id and args[1] the slot.
struct Row {
    std::string_view name;
    std::vector<OpenScreenArgument> args;
    Opener open;
};

const std::vector<Row>& Rows() {
    using A = OpenScreenArgument;
    // Built on the first call and kept unchanged until the program ends, so the row pointers that
    // FindRow returns stay valid.
    static const std::vector<Row> rows{
        {"team", {}, &OpenTeam},
        {"character", {A::Id}, &OpenCharacter},
        {"ability", {A::Id, A::Slot}, &OpenAbility},
        {"victory", {A::Level}, &OpenVictory},
        {"defeat", {}, &OpenDefeat},
        {"low-energy", {}, &OpenLowEnergy},
        {"settings", {}, &OpenSettings},
    };
    return rows;
}

std::string_view ArgumentForm(OpenScreenArgument kind) {
    switch (kind) {
        case OpenScreenArgument::Id: return "<id>";
        case OpenScreenArgument::Level: return "<level>";
        case OpenScreenArgument::Slot: return "<slot>";
    }
    return "<?>";
}

std::string Form(const Row& row) {
    std::string form(row.name);
    for (OpenScreenArgument kind : row.args) (form += ':') += ArgumentForm(kind);
    return form;
}

std::string AllForms() {
    std::string all;
    for (const Row& row : Rows()) {
        if (!all.empty()) all += ", ";
        all += Form(row);
    }
    return all;
}

bool IsWholeNumber(const std::string& text, std::int32_t minimum) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All three conditions are needed: "3x" parses as 3 but leaves the x unread, "3000000000" does
    // not fit 32 bits, and "0" is below a minimum of 1. A leading plus sign fails too, as
    // from_chars does not take one.
    return error == std::errc{} && end == text.data() + text.size() && value >= minimum;
}

// Empty when the argument fits its kind, else what it must be.
std::string CheckArgument(OpenScreenArgument kind, const std::string& text) {
    switch (kind) {
        case OpenScreenArgument::Id: return text.empty() ? "an id must not be empty" : "";
        case OpenScreenArgument::Level:
            return IsWholeNumber(text, 1) ? "" : "the level must be a whole number of at least 1, not \"" + text + "\"";
        case OpenScreenArgument::Slot:
            return IsWholeNumber(text, 0) ? "" : "the slot must be a whole number of at least 0, not \"" + text + "\"";
    }
    return "unknown argument";
}

const Row* FindRow(std::string_view name) {
    const auto& rows = Rows();
    const auto at = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.name == name; });
    return at == rows.end() ? nullptr : &*at;
}

}  // namespace

OpenScreenRequest ParseOpenScreen(std::string_view text) {
    OpenScreenRequest request;
    std::vector<std::string> parts;
    // Empty pieces are kept: "ability:Knight:" gives "ability", "Knight" and an empty text, which
    // the slot check then refuses. Even an empty input gives one piece, so parts.front() below is
    // valid.
    for (std::size_t from = 0;;) {
        const std::size_t colon = text.find(':', from);
        parts.emplace_back(text.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from));
        if (colon == std::string_view::npos) break;
        from = colon + 1;
    }
    request.name = parts.front();
    request.args.assign(parts.begin() + 1, parts.end());

    const Row* row = FindRow(request.name);
    if (!row) throw OpenScreenError("unknown screen \"" + request.name + "\"; expected one of " + AllForms());
    // Must come before the loop, which uses one index for both lists.
    if (request.args.size() != row->args.size())
        throw OpenScreenError("\"" + std::string(text) + "\" does not match " + Form(*row));
    for (std::size_t i = 0; i < row->args.size(); ++i)
        if (auto problem = CheckArgument(row->args[i], request.args[i]); !problem.empty())
            throw OpenScreenError(Form(*row) + ": " + problem);
    return request;
}

// The same check for callers that want a message instead of an exception; an empty result means
// the text is valid.
std::string CheckOpenScreen(std::string_view text) {
    try {
        ParseOpenScreen(text);
        return "";
    } catch (const OpenScreenError& e) {
        return e.what();
    }
}

std::vector<std::string> OpenScreenForms() {
    std::vector<std::string> forms;
    for (const Row& row : Rows()) forms.push_back(Form(row));
    return forms;
}

void OpenScreen(engine::di::Container& main, const OpenScreenRequest& request) {
    const Row* row = FindRow(request.name);
    if (!row) throw OpenScreenError("unknown screen \"" + request.name + "\"");
    // The arguments are not checked again here, so the request should come from ParseOpenScreen:
    // the openers index them without looking at the count.
    row->open(main, request.args);
}

OpenScreenDriver::OpenScreenDriver(OpenScreenRequest request, std::ostream& err)
    : _request(std::move(request)), _err(err) {}

void OpenScreenDriver::Attach(engine::di::Container& project, engine::loop::MainLoop&) {
    // The scene manager is the platform's and bound already; the game's services are left to
    // be built by their own start.
    _scenes = &project.Resolve<engine::scene::SceneManager>();
    // The handler only sets a flag, and the opening is left to AfterFrame. It captures this
    // driver, so the connection is held in a member and let go in Detach.
    _gameStart = project.Resolve<engine::signals::SignalBus>().Connect<::Signals::GameStartSignal>(
        [this] { _started = true; });
}

std::optional<int> OpenScreenDriver::AfterFrame() {
    if (!_started || _opened) return std::nullopt;
    engine::di::Container* main = _scenes->ContainerOf("Main");
    // A missing container means not ready yet, and the next frame tries again.
    if (!main) return std::nullopt;
    // Over the battle screen, as a player would meet it: not under the loading screen's fade.
    auto& navigator = main->Resolve<quillfern::navigation::StackNavigator>();
    // The cast also gives null when the navigator has no current screen, so that case waits as
    // well.
    if (!dynamic_cast<ui::BattleScreen*>(navigator.Current())) return std::nullopt;
    // Set before the attempt, so a failed opening is not repeated each frame and Detach does not
    // add its warning that the screen was never opened.
    _opened = true;
    try {
        OpenScreen(*main, _request);
        engine::log::Info(log_texts::kScreenOpened, _request.name);
    } catch (const std::exception& e) {
        engine::log::Error(log_texts::kCannotOpenScreen, _request.name, e.what());
        _err << "reelbound: --open-screen: cannot open " << _request.name << ": " << e.what() << std::endl;
        // A nonzero status ends the run at once, without the save that a regular quit makes.
        return kExitStartupFailed;
    }
    return std::nullopt;
}

// The connection is tested before it is reset: a driver that was never attached gives no warning,
// nor does a second call.
void OpenScreenDriver::Detach() {
    // A quit before the battle (--quit-after-start, a script's early quit) is not silent about it.
    if (_gameStart.Connected() && !_opened) engine::log::Warning(log_texts::kScreenNeverOpened, _request.name);
    _gameStart.Reset();
}

}  // namespace game::shell
