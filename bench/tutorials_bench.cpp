// Showing a tutorial step as the screens do: the due check over preferences already asked (the
// manager keeps the answers), the step's text looked up in a table of about 2,000 cells, and the
// hint placed beside its anchor.
//   BM_TryShowTutorialPart: the step shown again and again (as every card refresh tries it)
//   BM_TryShowTutorialPartNotDue: a finished step, refused by the due check alone
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/document.h"
#include "engine/render/text_label.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "engine/ui/rect_transform.h"
#include "game/balance/csv_data_socket.h"
#include "game/economy/game_progress_service.h"
#include "game/persistence/data_containers_event.h"
#include "game/ui/tutorials/tutorial_manager.h"
#include "game/ui/tutorials/tutorial_signal.h"

namespace {

using game::ui::TutorialType;

// 667 rows of three columns, the tutorial rows last: 2,001 cells.
std::unique_ptr<game::balance::BaseDataService> LargeTable() {
    // The filler texts hold no commas, so each line splits into exactly three cells. A comma added
    // to a text would shift the cells after it.
    std::string csv = "ID,Description,Note\n";
    for (int i = 0; i < 665; ++i) csv += "Row" + std::to_string(i) + ",Some text " + std::to_string(i) + ",n\n";
    // These IDs join a tutorial type and a step number, the same form as the preference key
    // "Update1" that the second benchmark sets.
    csv += "Spin1,Tap SPIN to roll the reels,n\nUpdate1,Open the team,n\n";
    std::vector<game::balance::DataSocketPtr<std::string>> sockets{std::make_shared<game::balance::CSVDataSocket>(
        std::vector<game::balance::TextAsset>{{"Tutorials", std::move(csv)}}, ",", "#")};
    return std::make_unique<game::balance::BaseDataService>(std::move(sockets));
}

// Member order matters: members are built from top to bottom and destroyed in reverse. The manager
// comes last because it is given the config, table, bus, progress and preferences, which must all
// exist before it and outlast it.
struct Scene {
    engine::storage::MemoryPreferences prefs;
    game::persistence::DataContainersEvent events;
    game::economy::GameProgressService progress{events};
    engine::signals::SignalBus bus;
    std::unique_ptr<game::balance::BaseDataService> table = LargeTable();
    // Both tutorials have a step 1 that uses hint 0, so a single hint view serves the two
    // benchmarks.
    game::ui::TutorialDataConfig config = game::ui::TutorialDataConfig::FromRecord(
        engine::data::Document::Parse(R"({"hintTemplatesData": [{"id": 0, "hintTemplate": "hint.json"}],
            "tutorialDataByTypes": [{"tutorialType": "Spin", "tutorialData": [{"step": 1, "hintId": 0}]},
                                    {"tutorialType": "Update", "tutorialData": [{"step": 1, "hintId": 0}]}]})",
                                      "config/tutorial_data_config.json")
            .Root());
    engine::scene::World world;
    engine::ui::RectTransform* anchor = nullptr;
    std::unique_ptr<game::ui::TutorialManager> manager;

    Scene() {
        bus.DeclareSignalOptional<game::signals::TutorialSignal>();
        auto& menu = world.CreateObject("Menu");
        // No layout pass runs in this scene, so the computed rectangles are written by hand. Read
        // as x, y, width and height, the menu starts at 848 and ends at 848 + 112 = 960.
        menu.AddComponent<engine::ui::RectTransform>().SetComputed({0, 848, 540, 112}, {0, 848, 540, 112}, {1, 1});
        auto& control = world.CreateObject("Control");
        anchor = &control.AddComponent<engine::ui::RectTransform>();
        // The anchor ends at 748 + 100 = 848, exactly where the menu begins.
        anchor->SetComputed({200, 748, 100, 100}, {200, 748, 100, 100}, {1, 1});
        auto& hint = world.CreateObject("Hint", menu.Transform());
        hint.AddComponent<engine::ui::RectTransform>().layout =
            engine::ui::LayoutRect::Pinned({0.5f, 0.5f}, {300, 80}, {0, 0}, {0.5f, 1});
        world.CreateObject("Text", hint.Transform()).AddComponent<engine::render::TextLabel>();
        auto& view = hint.AddComponent<game::ui::TutorialView>();
        manager = std::make_unique<game::ui::TutorialManager>(config, *table, bus, progress, prefs);
        manager->SetDefaultParent(&menu);
        // Registers the ready view under id 0, the hint id that both steps name in the config.
        manager->SetCreatedTutorialTemplates(0, &view);
    }
};

void BM_TryShowTutorialPart(benchmark::State& state) {
    Scene s;
    // One untimed call does the first-time work, such as asking the preferences, so the loop
    // measures repeats only.
    s.manager->TryShowTutorialPart(TutorialType::Spin, 1, s.anchor);
    for (auto _ : state) benchmark::DoNotOptimize(s.manager->TryShowTutorialPart(TutorialType::Spin, 1, s.anchor));
}
BENCHMARK(BM_TryShowTutorialPart);

void BM_TryShowTutorialPartNotDue(benchmark::State& state) {
    Scene s;
    // Marks the step finished before the manager is first asked about it. As the manager keeps its
    // answers, a value written after the first call could go unnoticed.
    s.prefs.SetInt("Update1", 1);
    for (auto _ : state) benchmark::DoNotOptimize(s.manager->TryShowTutorialPart(TutorialType::Update, 1, s.anchor));
}
BENCHMARK(BM_TryShowTutorialPartNotDue);

}  // namespace
