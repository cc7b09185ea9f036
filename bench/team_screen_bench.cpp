// The team screen's refresh over a 50-character roster: every card refreshed and put in order,
// the element strip redrawn from the pooled badges, then one layout pass of the interface (the
// grid of 50 cards and the strip placed), as after a team change. The goal is 1 ms or less.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_controller_library.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/render/ui_pass.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"
#include "engine/window/front_end_components.h"
#include "engine/data/document.h"
#include "engine/random/random.h"
#include "game/balance/base_data_service_installer.h"
#include "game/balance/game_balance_service.h"
#include "game/battle/template_pool.h"
#include "game/economy/character_info_signal.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/roster/player_team_service.h"
#include "game/economy/roster/team_service_config.h"
#include "game/persistence/data_containers_event.h"
#include "game/persistence/data_containers_service.h"
#include "game/persistence/preferences_storage_provider.h"
#include "engine/platform/platform.h"
#include "game/shell/scene_installers.h"
#include "game/ui/team/character_card_pool.h"
#include "game/ui/team/i_team_units_content.h"
#include "game/ui/team/team_element_views_handler.h"
#include "game/ui/team/team_elements_view_config.h"
#include "game/ui/team/team_screen.h"
#include "game/ui/team/team_screen_state_manager.h"

namespace {

using game::combat::ElementType;

// The build supplies this path. Configs and templates are read from under it, so the figure moves
// when that data changes.
const std::filesystem::path kData = REELBOUND_DATA_DIR;

// Each character with three actives of rotating elements, all unlocked from tier 0.
class BenchUnits final : public game::ui::team::ITeamUnitsContent {
public:
    const std::string& Portrait(std::string_view) const override { return _portrait; }
    // The last character of the id picks the elements, so the id must be non-empty and end in a
    // digit. The offsets 0, 1 and 3 give three different elements out of six: "Hero13" has k = 3
    // and gets 3, 4 and 0, the last from (3 + 3) % 6. The tier is ignored.
    std::vector<ElementType> UnlockedElements(std::string_view id, int) const override {
        const int k = static_cast<int>(id.back() - '0');
        return {static_cast<ElementType>(k % 6), static_cast<ElementType>((k + 1) % 6),
                static_cast<ElementType>((k + 3) % 6)};
    }

private:
    std::string _portrait = "art/icons/hero_knight.svg";
};

// Reports the application as focused for the whole run, and nothing here fires its two callbacks.
// They are handed out by reference, so this object must outlive those that use them; it is
// declared before the containers service for that reason.
class NoAppEvents final : public engine::platform::IAppEvents {
public:
    bool IsFocused() const override { return true; }
    engine::signals::Callback<bool>& FocusChanged() override { return _focus; }
    engine::signals::Callback<>& Quitting() override { return _quit; }

private:
    engine::signals::Callback<bool> _focus;
    engine::signals::Callback<> _quit;
};

// The temporary Document lives until the end of the return statement, so FromRecord finishes
// reading while the record's storage still exists. A Config that kept a view into the record would
// dangle.
template <class Config>
Config LoadShipped(std::string_view reference) {
    const std::string file(reference);
    return Config::FromRecord(engine::data::Document::Load(kData / file, file).Root());
}

// Everything up to the loop is untimed setup. The locals refer to one another, so their order
// matters: each is declared after those it is given, and is destroyed before them.
void BM_TeamScreenReinitializeCards(benchmark::State& state) {
    engine::loop::MainLoop loop;
    engine::scene::World world;
    world.Connect(loop);
    engine::scene::ComponentRegistry registry;
    engine::window::RegisterFrontEndComponents(registry);
    game::shell::RegisterShellComponents(registry);
    engine::scene::TemplateReader templates(kData, registry);
    engine::signals::SignalBus bus;
    // The signals are declared before the roster is built, as it is handed this bus.
    bus.DeclareSignal<Signals::ActiveUnitTeamChangedSignal>();
    bus.DeclareSignal<Signals::UnitDataUpdateSignal>();
    bus.DeclareSignalOptional<Signals::AnalyticSignals::CharacterInfoSignal>();
    game::persistence::DataContainersEvent events;
    engine::storage::MemoryPreferences prefs;
    game::persistence::PreferencesStorageProvider provider{prefs};
    NoAppEvents app;
    game::persistence::DataContainersService containers{provider, events, app, loop};
    // Socket references in the JSON are relative, and the lambda resolves them against the data
    // directory.
    auto sockets = game::balance::BaseDataServiceInstaller::Load(
        kData / "config" / "data_sockets.json", [](std::string_view reference) { return kData / reference; });
    game::balance::BaseDataService data{sockets.GetSockets()};
    game::balance::CharactersConfig characters;
    game::balance::EnemiesConfig enemies;
    game::balance::DifficultyConfig difficulty =
        game::balance::DifficultyConfig::LoadFromFile(kData / "config" / "difficulty_config.json");
    game::balance::ProgressConfig progressConfig;
    characters.Construct(data);
    progressConfig.Construct(data);
    // A fixed seed gives the same sequence in each run, which keeps runs comparable.
    engine::random::SeededRandom random(1);
    game::balance::GameBalanceService balance(characters, enemies, difficulty, progressConfig, random);
    game::economy::GameProgressService progress(events);
    game::economy::TeamServiceConfig config;
    // Ids run from Hero0 to Hero49, each ending in the digit that BenchUnits needs. The two
    // numbers only vary the entries: i = 10 gives ("Hero10", 3, 1).
    for (int i = 0; i < 50; ++i) config.defaultUnits.emplace_back("Hero" + std::to_string(i), i % 7, i % 3);
    // The team screen stands no battle team up: the roster gets no team factory or formations.
    game::economy::PlayerTeamService roster(events, bus, config, &balance, &progress, nullptr, nullptr, nullptr);
    roster.Initialize();
    BenchUnits units;
    engine::ui::TweenRunner tweens;
    auto cardPoolConfig = LoadShipped<game::ui::team::CharacterCardPoolConfig>(
        game::ui::team::kCharacterCardPoolConfigFile);
    auto elementsConfig = LoadShipped<game::ui::team::TeamElementsViewConfig>(
        game::ui::team::kTeamElementsViewConfigFile);

    engine::animation::AnimatorControllerLibrary animations(kData);
    // The container is declared after the objects bound into it, so it goes first at the end of
    // the function, while its instances still exist.
    engine::di::Container c;
    c.BindInstance(animations);
    c.BindInstance(world);
    c.BindInstance(registry);
    c.BindInstance(templates);
    // The explicit type argument binds the roster under its interface, not under its concrete
    // class; the units content below is bound the same way.
    c.BindInstance<game::economy::IPlayerTeamService>(roster);
    c.BindInstance(balance);
    c.BindInstance(progress);
    c.BindInstance<game::ui::team::ITeamUnitsContent>(units);
    c.BindInstance(bus);
    c.BindInstance(tweens);
    c.BindInstance(elementsConfig);
    // Built through a function because the pool needs the container that owns it. AsSingle makes
    // one pool serve both the concrete type and IViewSpawner.
    c.Bind<game::battle::TemplatePool, game::combat::IViewSpawner>()
        .FromMethod([&](engine::di::Container& owner) {
            return std::make_unique<game::battle::TemplatePool>(world, registry, &templates, owner);
        })
        .AsSingle();
    c.Bind<game::ui::team::TeamScreenStateFactory>().AsSingle();
    c.BindInterfacesAndSelfTo<game::ui::team::TeamScreenStateManager>().AsSingle();
    // The lambda captures cardPoolConfig and the roster by reference. Both are locals declared
    // before the container, so they are valid whenever it runs.
    c.Bind<game::ui::team::CharacterCardPool>()
        .FromMethod([&](engine::di::Container& owner) {
            return std::make_unique<game::ui::team::CharacterCardPool>(
                game::ui::team::CharacterCardPool::Services{world, registry, templates, &owner, nullptr},
                cardPoolConfig, roster);
        })
        .AsSingle();
    // The bindings are complete before Start, and the screen is created only after it, since
    // Instantiate is handed this container.
    c.Start();

    auto& canvasObject = world.CreateObject("CanvasRoot");
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    // Stretched, so the root takes its size from the 540 x 960 rectangle given to the layout pass.
    canvasObject.AddComponent<engine::ui::RectTransform>().layout = engine::ui::LayoutRect::Stretch();
    auto& object = engine::scene::Instantiate(world, registry, *templates.Load("templates/team/team_screen.json"),
                                              &canvasObject.Transform(), &c);
    // The template must carry TeamScreen on its root object and the element strip on that object
    // or below it: the loop uses both pointers directly.
    auto* screen = object.GetComponent<game::ui::team::TeamScreen>();
    auto* strip = object.GetComponentInChildren<game::ui::team::TeamElementViewsHandler>();
    engine::render::UiPass ui;
    // The canvas list and the rectangle are made once, outside the loop, so building them is not
    // timed.
    const std::vector<engine::ui::Canvas*> canvases{&canvas};
    const engine::ui::Rect canvasRect{0, 0, 540, 960};
    // One untimed pass lays the new screen out first, so the loop measures a refresh and not the
    // first placement.
    ui.Run(canvases, nullptr, nullptr, canvasRect);
    for (auto _ : state) {
        // Cards and strip are refreshed before the layout pass, so that the pass works on what
        // they have just changed. Swapped round, the pass would place the state of the previous
        // iteration.
        screen->ReinitializeCards();
        strip->Refresh();
        ui.Run(canvases, nullptr, nullptr, canvasRect);
        benchmark::DoNotOptimize(screen->Cards().data());
    }
    // The counters show how much was on screen beside the time: a fast result with fewer cards
    // than the roster's 50 would not be a faster refresh.
    state.counters["cards"] = static_cast<double>(screen->Cards().size());
    state.counters["badges"] = static_cast<double>(strip->ActiveElements().size());
}
// Reported in microseconds, so the 1 ms goal reads as 1000.
BENCHMARK(BM_TeamScreenReinitializeCards)->Unit(benchmark::kMicrosecond);

}  // namespace
