#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/data/document.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "engine/ui/rect_transform.h"
#include "game/balance/csv_data_socket.h"
#include "game/economy/game_progress_service.h"
#include "game/persistence/data_containers_event.h"
#include "game/ui/tutorials/tutorial_manager.h"
#include "game/ui/tutorials/tutorial_signal.h"

namespace test_tutorials {

inline std::unique_ptr<game::balance::BaseDataService> TutorialsTable(std::string csv) {
    std::vector<game::balance::DataSocketPtr<std::string>> sockets{std::make_shared<game::balance::CSVDataSocket>(
        std::vector<game::balance::TextAsset>{{"Tutorials", std::move(csv)}}, ",", "#")};
    return std::make_unique<game::balance::BaseDataService>(std::move(sockets));
}

// The progress's announcements with nobody persisting them (the tests read it, never reload it).
struct QuietContainersEvent : game::persistence::DataContainersEvent {
    QuietContainersEvent() {
        OnRegister().Add([](const std::string&, game::persistence::IDataContainer&) {});
        OnUnregister().Add([](const std::string&) {});
        OnSave().Add([](const std::string&) {});
    }
};

// Spin 1 and Update 1 on the bubble above (0), Update 2 on the side one (1), TierUp 1 on a
// template (7) that the menu never made a view of. Update 2 has no text row.
inline constexpr const char* kConfig = R"({
  "hintTemplatesData": [
    {"id": 0, "hintTemplate": "templates/ui/above.json"},
    {"id": 1, "hintTemplate": "templates/ui/side.json"},
    {"id": 7, "hintTemplate": "templates/ui/lost.json"}],
  "tutorialDataByTypes": [
    {"tutorialType": "Spin", "tutorialData": [{"step": 1, "hintId": 0}]},
    {"tutorialType": "Update", "tutorialData": [{"step": 1, "hintId": 0}, {"step": 2, "hintId": 1}]},
    {"tutorialType": "TierUp", "tutorialData": [{"step": 1, "hintId": 7}]}]})";

// A menu 540 x 112 at the bottom of a 540 x 960 canvas with two hints in it, and a control
// 100 x 100 standing on the menu, as the interface pass would have laid them out.
struct TutorialWorld {
    engine::storage::MemoryPreferences prefs;
    QuietContainersEvent events;
    game::economy::GameProgressService progress{events};
    engine::signals::SignalBus bus;
    std::unique_ptr<game::balance::BaseDataService> table =
        TutorialsTable("ID,Description\nSpin1,Tap SPIN to roll\nUpdate1,Open the team\n");
    game::ui::TutorialDataConfig config = game::ui::TutorialDataConfig::FromRecord(
        engine::data::Document::Parse(kConfig, "config/tutorial_data_config.json").Root());
    engine::scene::World world;
    engine::scene::SceneObject& menu = world.CreateObject("Menu");
    engine::scene::SceneObject& control = world.CreateObject("Control");
    engine::scene::SceneObject& modal = world.CreateObject("Modal");
    game::ui::TutorialView* above = nullptr;
    game::ui::TutorialView* side = nullptr;
    engine::ui::RectTransform* anchor = nullptr;
    std::vector<game::signals::TutorialSignal> fired;
    std::unique_ptr<game::ui::TutorialManager> manager;

    TutorialWorld() {
        bus.DeclareSignal<game::signals::TutorialSignal>();
        bus.Subscribe<game::signals::TutorialSignal>([this](const game::signals::TutorialSignal& s) { fired.push_back(s); });
        Laid(menu, {0, 848, 540, 112});
        Laid(modal, {0, 0, 540, 960});
        anchor = &Laid(control, {200, 748, 100, 100});
        above = &Hint("Above", {0.5f, 1});
        side = &Hint("Side", {0.12f, 1});
        Launch();
    }
    // A new run over the same preferences; the menu registers its hints again.
    void Launch() {
        manager = std::make_unique<game::ui::TutorialManager>(config, *table, bus, progress, prefs);
        manager->SetDefaultParent(&menu);
        manager->SetCreatedTutorialTemplates(0, above);
        manager->SetCreatedTutorialTemplates(1, side);
    }
    engine::ui::RectTransform& Laid(engine::scene::SceneObject& object, engine::ui::Rect rect) {
        auto& r = object.AddComponent<engine::ui::RectTransform>();
        r.SetComputed(rect, rect, {1, 1});
        return r;
    }
    game::ui::TutorialView& Hint(std::string name, engine::ui::Vec2 pivot) {
        auto& object = world.CreateObject(std::move(name), menu.Transform());
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.layout = engine::ui::LayoutRect::Pinned({0.5f, 0.5f}, {300, 80}, {0, 0}, pivot);
        world.CreateObject("Text", object.Transform()).AddComponent<engine::render::TextLabel>();
        return object.AddComponent<game::ui::TutorialView>();
    }
};

}  // namespace test_tutorials
