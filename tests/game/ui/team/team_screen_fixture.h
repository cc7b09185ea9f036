/*
 * Stands up the team screen from its shipped templates over a real roster service and lets tests
 * drive it by clicks and virtual frames. TeamScreenWorld declares the signals, builds the roster,
 * binds the services and fakes in a container and makes a canvas; Open then instantiates the
 * screen under that canvas with its dependencies taken from the container. The fakes record the
 * calls they get, so a test acts on the screen and then reads their logs. Unit elements and
 * tutorial answers can be changed between construction and Open. Screen helpers such as Card, Hide
 * and Show need Open to have run.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../economy/economy_fixture.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/di/container.h"
#include "engine/ui/state_look.h"
#include "engine/input/input_keys.h"
#include "engine/render/image.h"
#include "engine/render/raw_image.h"
#include "engine/render/ui_pass.h"
#include "engine/render/text_label.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group_component.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/tween.h"
#include "game/economy/character_info_signal.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/roster/player_team_service.h"
#include "game/ui/button.h"
#include "game/ui/preview/i_preview_service.h"
#include "game/ui/preview/preview_image_raycaster.h"
#include "game/ui/team/character_card_element_view.h"
#include "game/ui/team/character_card_pool.h"
#include "game/ui/team/character_card_view.h"
#include "game/ui/team/i_character_info_opener.h"
#include "game/ui/team/i_team_units_content.h"
#include "game/ui/team/progress_bar.h"
#include "game/ui/team/team_cards_handler.h"
#include "game/ui/team/team_element_view.h"
#include "game/ui/team/team_element_views_handler.h"
#include "game/ui/team/team_elements_view_config.h"
#include "game/ui/team/team_screen.h"
#include "game/ui/team/team_screen_state_manager.h"
#include "game/ui/tutorials/i_tutorial_manager.h"

namespace test_team {

using game::combat::ElementType;
using game::ui::TutorialType;

// Unit definitions by id: the elements of the actives unlocked at each tier (tier t unlocks the
// first t + 1 entries).
class FakeUnits final : public game::ui::team::ITeamUnitsContent {
public:
    // Entries stand in unlock order. The transparent comparison lets Find look up a string_view
    // without building a string.
    std::map<std::string, std::vector<ElementType>, std::less<>> elements;
    std::string portrait = "art/icons/hero_knight.svg";

    const std::string& Portrait(std::string_view id) const override {
        // Called for its throw alone: an unknown id fails here too, although all units share one
        // portrait.
        Find(id);
        return portrait;
    }
    std::vector<ElementType> UnlockedElements(std::string_view id, int tier) const override {
        const auto& all = Find(id);
        // Capped at the list's length: with two entries, tier 0 gives 1, tier 1 gives 2 and tier 4
        // still gives 2.
        const auto n = std::min<std::size_t>(all.size(), static_cast<std::size_t>(tier) + 1);
        return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n)};
    }

private:
    // Throws on an unknown id, so a card asking for a unit the test did not define fails loudly
    // instead of showing no badges.
    const std::vector<ElementType>& Find(std::string_view id) const {
        auto it = elements.find(id);
        if (it == elements.end()) throw std::runtime_error("no unit " + std::string(id));
        return it->second;
    }
};

// One recorded call. Fields a call does not use keep their defaults, so an expected save needs no
// anchor and an expected hide is just its name.
struct TutorialCall {
    std::string what;  // "show", "save", "hide"
    TutorialType type = TutorialType::Spin;
    int step = 0;
    const engine::ui::RectTransform* anchor = nullptr;
    // Compares the anchor by address: the hint must hang on that very rectangle, not on one of
    // equal size.
    bool operator==(const TutorialCall&) const = default;
};

// Records every call; `shows` answers whether a step shows.
class FakeTutorials final : public game::ui::ITutorialManager {
public:
    std::vector<TutorialCall> calls;
    // Refuses each step unless a test replaces it.
    std::function<bool(TutorialType, int)> shows = [](TutorialType, int) { return false; };

    bool TryShowTutorialPart(TutorialType type, std::int32_t step, engine::ui::RectTransform* anchor) override {
        // Recorded before the answer is worked out, so refused hints appear in the log as well.
        calls.push_back({"show", type, step, anchor});
        return shows(type, step);
    }
    void TrySaveTutorialPart(TutorialType type, std::int32_t step) override { calls.push_back({"save", type, step}); }
    void HideTutorialPart() override { calls.push_back({"hide"}); }
    void ChangeHintParent(engine::ui::RectTransform*) override {}
    void SetHintDefaultParent() override {}
    bool IsTutorialCompleted(TutorialType, std::int32_t) const override { return false; }
};

// Keeps zone and slot calls in one list, so tests can check their order against each other.
class FakePreview final : public game::ui::IPreviewService {
public:
    std::vector<std::string> calls;
    void SetTeamPreviewZone() override { calls.push_back("team"); }
    void SetCharacterPreviewZone() override { calls.push_back("character"); }
    void DisablePreviewZone() override { calls.push_back("disable"); }
    void SetPreviewSlotsActivity(bool isActive) override { calls.push_back(isActive ? "slots on" : "slots off"); }
    void SetCharaterPreview(const game::model::UnitData&) override {}
    void ShowCharacterEffect(const game::model::UnitData&, game::ui::CharacterInfoTabType) override {}
};

class FakeInfoOpener final : public game::ui::team::ICharacterInfoOpener {
public:
    std::vector<std::string> opened;
    void OpenCharacterInfo(const std::shared_ptr<game::model::UnitData>& unit) override { opened.push_back(unit->Id()); }
};

// A view pool over the shipped badge templates: given back, a badge waits inactive for reuse.
class FakeSpawner final : public game::combat::IViewSpawner, public game::combat::IMemoryPool {
public:
    FakeSpawner(engine::scene::World& world, engine::scene::ComponentRegistry& registry,
                engine::scene::TemplateReader& templates)
        : _world(world), _registry(registry), _templates(templates) {}

    // Position and rotation are dropped; a badge gets its place from the parent and layout it is
    // put under.
    game::combat::IPooledView* Spawn(const game::combat::ViewTemplate& t, const game::combat::Vec3&,
                                     const game::combat::Quat&) override {
        return Spawn(t);
    }
    game::combat::IPooledView* Spawn(const game::combat::ViewTemplate& t) override {
        // Badges wait per template name, so one is only reused for the template it was built from.
        // The first request for a name creates an empty list.
        auto& waiting = _waiting[t.name];
        game::ui::team::TeamElementView* view = nullptr;
        if (!waiting.empty()) {
            view = waiting.back();
            waiting.pop_back();
            // Despawn switched the object off, so it has to be switched on again before it is
            // handed out.
            view->GameObject().SetActive(true);
        } else {
            auto& object = engine::scene::Instantiate(_world, _registry, *_templates.Load("templates/" + t.name + ".json"));
            view = object.GetComponent<game::ui::team::TeamElementView>();
            // Counts built badges only, not reused ones, which is how a test tells the two apart.
            ++created;
        }
        // Despawn receives just the view, so the name it must be filed under is remembered here.
        _names[view] = t.name;
        // Hands the view this spawner as its pool, for new and reused badges alike.
        view->OnSpawned(*this);
        return view;
    }
    // Accepts only views that Spawn gave out, since their template name comes from _names. The
    // badge is inactive and has run OnDespawned before it joins the waiting list.
    void Despawn(game::combat::IPoolable& poolable) override {
        auto* view = dynamic_cast<game::ui::team::TeamElementView*>(&poolable);
        view->GameObject().SetActive(false);
        view->OnDespawned();
        _waiting[_names[view]].push_back(view);
    }
    void DespawnAll() override {}
    void Clear() override {}

    int created = 0;

private:
    engine::scene::World& _world;
    engine::scene::ComponentRegistry& _registry;
    engine::scene::TemplateReader& _templates;
    // Borrowed pointers: the badges' objects are instantiated in _world, so these are good only as
    // long as it is.
    std::map<std::string, std::vector<game::ui::team::TeamElementView*>> _waiting;
    std::map<const game::ui::team::TeamElementView*, std::string> _names;
};

// Has to run before a template is loaded, because the reader works from this registry. The engine
// types get explicit names, which can differ from the class: TextLabel goes by "Text".
inline void RegisterTeamComponents(engine::scene::ComponentRegistry& r) {
    r.Register<engine::ui::RectTransform>("RectTransform");
    r.Register<engine::ui::Canvas>("Canvas");
    r.Register<engine::ui::StateLook>("StateLook");
    r.Register<engine::animation::Animator>("Animator");
    r.Register<engine::ui::Slider>("Slider");
    r.Register<engine::ui::ScrollView>("ScrollView");
    r.Register<engine::ui::Mask>("Mask");
    r.Register<engine::ui::GridLayoutGroup>("GridLayoutGroup");
    r.Register<engine::ui::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<engine::render::Image>("Image");
    r.Register<engine::render::TextLabel>("Text");
    r.Register<engine::render::RawImage>("RawImage");
    r.Register<game::ui::PreviewImageRaycaster>();
    r.Register<game::ui::Button>();
    r.Register<game::ui::team::TeamScreen>();
    r.Register<game::ui::team::CharacterCardView>();
    r.Register<game::ui::team::CharacterCardElementView>();
    r.Register<game::ui::team::ProgressBar>();
    r.Register<game::ui::team::TeamCardsHandler>();
    r.Register<game::ui::team::TeamElementView>();
    r.Register<game::ui::team::TeamElementViewsHandler>();
}

// The reference serves twice, as the path below the data directory and as the name given to the
// loaded document. Config needs a static FromRecord that takes the document's root.
template <class Config>
Config LoadShipped(std::string_view reference) {
    const std::string file(reference);
    return Config::FromRecord(
        engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / file, file).Root());
}

// The shipped team screen template over a real roster (the small balance tables: 5 tier rows,
// the next tier costing 2, 5, 10, 20, 40 cards), with fakes for the preview, tutorials and info
// window; virtual frames of 1/60 s.
class TeamScreenWorld {
public:
    static constexpr double kFrame = 1.0 / 60;

    explicit TeamScreenWorld(std::vector<game::model::UnitData> roster) : config{std::move(roster)} {
        // Signals are declared before the subscription below and before the roster service
        // receives the bus.
        w.bus.DeclareSignal<Signals::ActiveUnitTeamChangedSignal>();
        w.bus.DeclareSignalOptional<Signals::UnitDataUpdateSignal>();
        w.bus.DeclareSignal<Signals::AnalyticSignals::CharacterInfoSignal>();
        // The handler keeps `this`, and the services below keep addresses of members, so a
        // TeamScreenWorld must stay where it was constructed.
        w.bus.Subscribe<Signals::AnalyticSignals::CharacterInfoSignal>(
            [this](const Signals::AnalyticSignals::CharacterInfoSignal& s) { infos.push_back(s); });
        RegisterTeamComponents(registry);
        // Ties the world to the loop that Frames advances.
        world.Connect(w.loop);
        // The team screen stands no battle team up: the roster gets no team factory or formations.
        playerTeam = std::make_unique<game::economy::PlayerTeamService>(
            w.events, w.bus, config, &w.tables.service, &progress, &w.tables.characters, nullptr, nullptr);
        playerTeam->Initialize();
        // Gives each starting unit one Fire, so Find does not throw for tests that do not care
        // about elements. A test overrides entries before Open.
        for (const auto& u : config.defaultUnits) units.elements[u.Id()] = {ElementType::Fire};

        // These bind the very objects the tests hold, so what the screen does to a service or fake
        // can be read from the members below.
        container.BindInstance<game::economy::IPlayerTeamService>(*playerTeam);
        container.BindInstance(w.tables.service);
        container.BindInstance(progress);
        container.BindInstance<game::ui::team::ITeamUnitsContent>(units);
        container.BindInstance<game::ui::IPreviewService>(preview);
        container.BindInstance<game::ui::ITutorialManager>(tutorials);
        container.BindInstance<game::ui::team::ICharacterInfoOpener>(info);
        container.BindInstance<game::combat::IViewSpawner>(spawner);
        container.BindInstance(w.bus);
        container.BindInstance(w.loop);
        container.BindInstance(tweens);
        container.BindInstance(keys);
        container.BindInstance(animations);
        container.BindInstance(elementsConfig);
        container.Bind<game::ui::team::TeamScreenStateFactory>().AsSingle();
        // A single instance, so a test resolving the manager gets the same one the screen uses.
        container.BindInterfacesAndSelfTo<game::ui::team::TeamScreenStateManager>().AsSingle();
        // Built by hand because the world, registry, templates and pool config are not bound in
        // the container. The owner is passed along so that the pool can resolve dependencies for
        // its cards.
        container.Bind<game::ui::team::CharacterCardPool>()
            .FromMethod([this](engine::di::Container& owner) {
                return std::make_unique<game::ui::team::CharacterCardPool>(
                    game::ui::team::CharacterCardPool::Services{world, registry, templates, &owner, nullptr},
                    cardPoolConfig, *playerTeam);
            })
            .AsSingle();
        // Comes after the last binding.
        container.Start();
        canvas = &world.CreateObject("Screens");
        canvas->AddComponent<engine::ui::Canvas>();
        // Stretched, so the root fills the viewport that Layout passes in.
        canvas->AddComponent<engine::ui::RectTransform>().layout = engine::ui::LayoutRect::Stretch();
    }

    // Makes the screen as the navigator does: created active under the screens' root.
    game::ui::team::TeamScreen& Open() {
        auto& object = engine::scene::Instantiate(world, registry, *templates.Load("templates/team/team_screen.json"),
                                                  &canvas->Transform(), &container);
        screen = object.GetComponent<game::ui::team::TeamScreen>();
        // Sizes come from the interface pass, so it runs once here; tests can then read the scroll
        // position without advancing a frame.
        Layout();
        return *screen;
    }
    void Hide() { screen->GameObject().SetActive(false); }
    void Show() { screen->GameObject().SetActive(true); }

    // The interface pass without drawing: rectangles, the grid and the scroll view's sizes.
    void Layout() {
        // Lays out a 540 by 960 viewport.
        ui.Run({canvas->GetComponent<engine::ui::Canvas>()}, nullptr, nullptr, {0, 0, 540, 960});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Loop first, then tweens, then layout, so each frame ends with rectangles that match
            // what has just moved. Frames(15) advances 0.25 s.
            w.loop.Frame(kFrame);
            tweens.Tick(static_cast<float>(kFrame), static_cast<float>(kFrame));
            Layout();
        }
    }

    // The index follows display order, which a team change can rewrite: auto-fill can take a
    // character from 4 to 2. Throws when out of range.
    game::ui::team::CharacterCardView& Card(std::size_t i) const { return *screen->Cards().at(i); }
    std::vector<std::string> CardIds() const {
        std::vector<std::string> ids;
        for (auto* c : screen->Cards()) ids.push_back(c->UnitData()->Id());
        return ids;
    }
    // Read from the roster service, not the screen, so a test can compare the grid's order with
    // the real team.
    std::vector<std::string> ActiveIds() const {
        std::vector<std::string> ids;
        for (const auto& u : playerTeam->GetActiveUnits()) ids.push_back(u->Id());
        return ids;
    }
    // Takes the button's own pointer path instead of calling the screen. On a null button the
    // assertion leaves this helper only; the calling test runs on with a failure noted.
    static void Click(game::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::ui::PointerEvent e;
        button->OnPointerClick(e);
    }

    // Members are built in this order and destroyed in reverse. The progress service, template
    // reader and spawner take references to members above them, and the container goes before the
    // services bound in it.
    test_economy::EconomyWorld w;
    game::economy::TeamServiceConfig config;
    game::economy::GameProgressService progress{w.events};
    // A pointer because it can be built only once the constructor has declared the signals.
    std::unique_ptr<game::economy::PlayerTeamService> playerTeam;
    engine::ui::TweenRunner tweens;
    engine::input::InputKeys keys;
    engine::animation::AnimatorControllerLibrary animations{REELBOUND_DATA_DIR};
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    FakeUnits units;
    FakeTutorials tutorials;
    FakePreview preview;
    FakeInfoOpener info;
    FakeSpawner spawner{world, registry, templates};
    game::ui::team::CharacterCardPoolConfig cardPoolConfig =
        LoadShipped<game::ui::team::CharacterCardPoolConfig>(game::ui::team::kCharacterCardPoolConfigFile);
    game::ui::team::TeamElementsViewConfig elementsConfig =
        LoadShipped<game::ui::team::TeamElementsViewConfig>(game::ui::team::kTeamElementsViewConfigFile);
    engine::di::Container container;
    engine::render::UiPass ui;
    // Both pointers are borrowed from the world; screen stays null until Open.
    engine::scene::SceneObject* canvas = nullptr;
    game::ui::team::TeamScreen* screen = nullptr;
    // Character info signals in the order they were fired, from construction on.
    std::vector<Signals::AnalyticSignals::CharacterInfoSignal> infos;
};

}  // namespace test_team
