// The character window redrawn for one character, as every roster change and every arrow press
// does: the header, both tabs with their stats and buttons, the ability hint and the five slots,
// from the shipped template over the shipped tables and unit definitions. Goal: at most 150 us.
// The texts are laid out when next drawn, so the drawing is not part of this figure.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "../tests/game/ui/character_info/character_info_fakes.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/random/random.h"
#include "engine/render/image.h"
#include "engine/render/raw_image.h"
#include "engine/render/text_label.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/tween.h"
#include "game/balance/balance_tables.h"
#include "game/balance/base_data_service_installer.h"
#include "game/balance/game_balance_service.h"
#include "game/battle/units_character_definitions.h"
#include "game/battle/units_config.h"
#include "game/combat/attacks/attack_kinds.h"
#include "game/combat/content/ability_kind_registry.h"
#include "game/ui/character_info/character_info_components.h"
#include "game/ui/character_info/character_info_modal.h"
#include "game/ui/character_info/character_info_modal_command_factory.h"
#include "game/ui/character_info/unit_class_icons_config.h"
#include "game/economy/character_info_signal.h"
#include "game/ui/preview/preview_components.h"
#include "game/ui/screen_change_signal.h"
#include "libs/navigation/navigator_installer.h"
#include "libs/navigation/stack_navigator.h"

namespace {

// Times the refill of an open character window with one character after another. A fixture loads
// the shipped tables, abilities and unit definitions, puts test fakes behind the player-side
// services, binds it all in a container and pushes the window once through the navigator. The
// timed loop then calls the window directly, so neither loading nor opening it is measured.
const std::filesystem::path kData = REELBOUND_DATA_DIR;

// Member order carries the lifetimes: members are destroyed in reverse, so the container goes
// before the services, configurations and world bound into it.
struct Window {
    engine::loop::MainLoop loop;
    engine::signals::SignalBus bus;
    engine::scene::ComponentRegistry registry;
    // Holds on to the registry for building components, so the registry is declared before it.
    engine::scene::TemplateReader templates{kData, registry};
    // Fixed seeds here and below make the generated ids and random draws repeat from run to run.
    engine::random::GuidSource guids{3};
    engine::random::SeededRandom random{7};
    engine::scene::World world;
    engine::ui::TweenRunner tweens;
    std::unique_ptr<game::balance::BaseDataService> data;
    game::balance::CharactersConfig characters;
    game::balance::EnemiesConfig enemies;
    game::balance::DifficultyConfig difficulty;
    game::balance::ProgressConfig progress;
    std::unique_ptr<game::balance::GameBalanceService> balance;
    game::combat::content::AbilityKindRegistry kinds;
    game::combat::content::AbilityLibrary abilities;
    game::battle::UnitsConfig units;
    std::unique_ptr<game::battle::UnitsCharacterDefinitions> definitions;
    test_info::FakeRoster roster{bus};
    test_info::FakeCurrencies currencies;
    test_info::FakeTutorial tutorial;
    test_info::FakePreview preview;
    game::ui::UnitClassIconsConfig classIcons;
    engine::di::Container main{"Main"};
    // Not owned: set by the last step of the constructor, and of no use once the destructor has
    // popped the window.
    game::ui::CharacterInfoModal* modal = nullptr;

    Window() {
        // The names are the ones templates use for their components, so registration has to come
        // before the window's template is loaded; note that TextLabel goes by Text.
        registry.Register<engine::ui::RectTransform>("RectTransform");
        registry.Register<engine::ui::Canvas>("Canvas");
        registry.Register<engine::ui::CanvasGroup>("CanvasGroup");
        registry.Register<engine::render::Image>("Image");
        registry.Register<engine::render::TextLabel>("Text");
        registry.Register<engine::render::RawImage>("RawImage");
        game::ui::RegisterPreviewComponents(registry);
        registry.Register<game::ui::Button>();
        game::ui::RegisterCharacterInfoComponents(registry);
        // Signals are declared before any part that might fire them is built. This one may be
        // fired with nobody subscribed.
        bus.DeclareSignal<Signals::UnitDataUpdateSignal>({engine::signals::MissingSubscriber::Allowed});
        bus.DeclareSignalOptional<Signals::ScreenChangeSignal>();
        bus.DeclareSignalOptional<Signals::AnalyticSignals::CharacterInfoSignal>();

        game::balance::TableDiagnostics diagnostics;
        const auto installer = game::balance::BaseDataServiceInstaller::Load(
            kData / "config/data_sockets.json", [](std::string_view reference) { return kData / reference; });
        data = std::make_unique<game::balance::BaseDataService>(installer.GetSockets());
        // Fills the four configurations from the data service; the balance service on the next
        // line is built on them, so this has to come first.
        game::balance::ConstructBalanceConfigs(*data, characters, enemies, difficulty, progress, diagnostics);
        balance = std::make_unique<game::balance::GameBalanceService>(characters, enemies, difficulty, progress, random);
        // The rest builds up in a chain: attack kinds are registered before the ability folder is
        // read with them, the abilities feed the units, and the units feed the definitions.
        game::combat::RegisterAttackKinds(kinds, game::combat::AttackKindContext{random, loop.Tasks()});
        abilities = game::combat::content::LoadAbilityFolder(kData / "abilities", kinds);
        units = game::battle::UnitsConfig::Load(kData, abilities);
        definitions = std::make_unique<game::battle::UnitsCharacterDefinitions>(units);
        // Only characters that also have a unit definition join the roster; a table row without
        // one is skipped. Each gets the same three numbers, so the characters differ only by what
        // their id leads to.
        for (const auto& row : characters.CharactersParameters())
            if (units.Find(row.Id)) roster.all.push_back(std::make_shared<game::model::UnitData>(row.Id, 3, 1, 4));
        currencies.balances[game::model::CurrencyType::Soft] = 500;

        main.BindInstance(world);
        main.BindInstance(registry);
        // Bound under the interface, as are the fakes below, because the code that asks for them
        // knows only the interface type.
        main.BindInstance<engine::random::IGuidSource>(guids);
        main.BindInstance(bus);
        main.BindInstance<game::economy::ICurrencyService>(currencies);
        main.BindInstance<game::economy::IPlayerTeamService>(roster);
        main.BindInstance<game::ui::ITutorialManager>(tutorial);
        main.BindInstance<game::ui::IPreviewService>(preview);
        main.BindInstance<game::ui::ICharacterDefinitions>(*definitions);
        main.BindInstance(classIcons);
        main.BindInstance(*balance);
        main.BindInstance(tweens);
        game::ui::BindCharacterInfoModalCommands(main);
        quillfern::navigation::StackNavigatorSettings settings;
        // The template has to be in the settings before the navigator is installed with them, as
        // the push below needs it to build the window.
        settings.screenTemplates.templates.push_back(templates.Load("templates/character_info/character_info_modal.json"));
        quillfern::navigation::InstallStackNavigator(main, "", world.CreateObject("Screens").Transform(), settings);
        // Started after the last binding and before the first resolve.
        main.Start();
        // Pushed once; the benchmark keeps refilling this same window through the pointer.
        modal = &main.Resolve<quillfern::navigation::StackNavigator>().Push<game::ui::CharacterInfoModal>();
    }
    // The body runs before any member is destroyed, so the windows close while the container and
    // the services they use are still alive. Popping goes on until the navigator has no current
    // window.
    ~Window() {
        auto& navigator = main.Resolve<quillfern::navigation::StackNavigator>();
        while (navigator.Current()) navigator.Pop();
    }
};

void BM_SetCharacterInfo(benchmark::State& state) {
    Window window;
    std::size_t i = 0;
    for (auto _ : state) {
        // Goes round the roster, so with more than one character each call shows a different one
        // from the call before: with three, 0, 1, 2, 0. The roster must not be empty, as its size
        // is the divisor.
        window.modal->SetCharacterInfo(window.roster.all[i++ % window.roster.all.size()]);
        benchmark::ClobberMemory();
    }
    // Reports how many characters the average is spread over, since a change in the tables or unit
    // definitions changes the mix.
    state.counters["characters"] = static_cast<double>(window.roster.all.size());
}
BENCHMARK(BM_SetCharacterInfo)->Unit(benchmark::kMicrosecond);

}  // namespace
