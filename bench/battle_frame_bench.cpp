// One frame of the battle as the game runs it: the real Main and Battle scenes in virtual time,
// auto-spin on (the reels keep spinning), waves fought, lost and won, result screens closing
// themselves. Once both sides are on the field and the scenery strip is built, the frames are
// topped up to the fixture's counts: 8 health bars (extra bars on the units' points when the wave
// has fewer units) and 6 numbers afloat.
//   BM_BattleFrameHeadless: headless, the null render device (budget 25 us a frame)
//   BM_BattleFrameSoftware: the same drawn at 540 x 960 by SDL's software renderer on the dummy
//     video driver (budget 4 ms a frame)
//   BM_ModalOverBattleSoftware: the drawn battle under a modal as the game's modals are built (a
//     nested canvas above the menu, a window-filling dimmed backdrop, a panel with six labels and
//     six labelled buttons), the backdrop taking every press (budget 4 ms a frame)
// Counters: units, bars, numbers and chunks on show at the end of the run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "game/battle/environment/environment_service.h"
#include "game/battle/flow/battle_environment.h"
#include "game/battle/unit_view.h"
#include "game/shell/game_app.h"
#include "game/shell/game_driver.h"
#include "game/ui/feedback/effect_display_service.h"
#include "game/ui/feedback/progress_bar_service.h"

namespace {

using game::ui::feedback::EffectDisplayGroupType;

constexpr std::size_t kBars = 8;
constexpr std::size_t kNumbers = 6;
constexpr int kWarmUpFrames = 120;
constexpr int kMaxFramesToBattle = 60 * 60 * 5;  // five minutes of game time

// Runs the benchmark's iterations from the game's own frames: each AfterFrame past the warm-up is
// one iteration, so what is timed is exactly one frame of the loop.
class BattleFrameDriver final : public game::shell::IGameDriver {
public:
    BattleFrameDriver(benchmark::State& state, bool modal) : _state(state), _modal(modal) {}

    void Attach(engine::di::Container& project, engine::loop::MainLoop&) override {
        _world = &project.Resolve<engine::scene::World>();
    }
    void Detach() override {}

    std::optional<int> AfterFrame() override {
        ++_frames;
        if (!_measuring) {
            if (!BattleOnTheField()) {
                if (_frames > kMaxFramesToBattle) return Fail("the battle never started");
                return std::nullopt;
            }
            if (_warm == 0) _battleFrame = _frames;
            if (_warm == 0 && _modal && !OpenModal()) return Fail("the Main scene has no CanvasRoot/Screens");
            if (++_warm < kWarmUpFrames) return std::nullopt;
            _measuring = true;
        }
        TopUp();
        if (_state.KeepRunning()) return std::nullopt;
        _state.counters["units"] = static_cast<double>(Units().size());
        _state.counters["frames_to_battle"] = static_cast<double>(_battleFrame);
        _state.counters["bars"] = static_cast<double>(BarsInUse());
        _state.counters["numbers"] = static_cast<double>(_numbers ? _numbers->ActiveCount() : 0);
        _state.counters["chunks"] = static_cast<double>(_environment ? _environment->ActiveChunks().size() : 0);
        _done = true;
        return 0;
    }

    bool Done() const { return _done; }
    const std::string& Failure() const { return _failure; }

private:
    std::optional<int> Fail(std::string why) {
        _failure = std::move(why);
        return 1;
    }

    std::vector<game::battle::UnitView*> Units() const {
        std::vector<game::battle::UnitView*> out;
        for (engine::scene::Scene* scene : _world->Scenes())
            for (auto* unit : scene->FindComponents<game::battle::UnitView>()) out.push_back(unit);
        return out;
    }

    std::size_t BarsInUse() const {
        std::size_t n = 0;
        if (_bars)
            for (const auto& bar : _bars->Bars()) n += bar.inUse ? 1 : 0;
        return n;
    }

    // Built the way modal templates are, under the navigator's root, so it sorts and draws as
    // one of them would.
    bool OpenModal() {
        engine::scene::Scene* main = _world->FindScene("Main");
        engine::scene::SceneObject* screens = main ? main->Find("CanvasRoot/Screens") : nullptr;
        if (!screens) return false;
        using engine::ui::LayoutRect;
        auto child = [](engine::scene::SceneObject& parent, const char* name, const LayoutRect& r) -> auto& {
            auto& o = parent.CreateChild(name);
            o.AddComponent<engine::ui::RectTransform>().layout = r;
            return o;
        };
        auto label = [](engine::scene::SceneObject& o, const std::string& text, float size) {
            auto& l = o.AddComponent<engine::render::TextLabel>();
            l.SetText(text);
            l.SetFontSize(size);
            l.SetAlignment(engine::ui::HAlign::Center, engine::ui::VAlign::Middle);
        };
        auto& modal = child(*screens, "BenchModal", LayoutRect::Stretch());
        auto& canvas = modal.AddComponent<engine::ui::Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = 30;
        child(modal, "Blocker", LayoutRect::Stretch()).AddComponent<engine::render::Image>().color = {0, 0, 0, 0.6f};
        auto& panel = child(modal, "Panel", LayoutRect::Pinned({0.5f, 0.5f}, {480, 720}));
        auto& back = panel.AddComponent<engine::render::Image>();
        back.sprite = "art/ui/panel.svg";
        back.type = engine::render::ImageType::Sliced;
        back.border = {24, 24, 24, 24};
        for (int i = 0; i < 6; ++i) {
            auto& text = child(panel, "Label", LayoutRect::Pinned({0.5f, 0}, {420, 40}, {0, 50.0f + 50.0f * i}));
            label(text, i == 0 ? "<b>LEVEL 5 COMPLETED</b>" : "Reward " + std::to_string(i * 120) + " coins", 28);
        }
        for (int i = 0; i < 6; ++i) {
            const float x = i % 2 == 0 ? -110.0f : 110.0f;
            auto& button = child(panel, "Button", LayoutRect::Pinned({0.5f, 0}, {200, 70}, {x, 380.0f + 90.0f * (i / 2)}));
            auto& image = button.AddComponent<engine::render::Image>();
            image.sprite = "art/ui/panel.svg";
            image.type = engine::render::ImageType::Sliced;
            image.border = {24, 24, 24, 24};
            image.color = {0.35f, 0.75f, 0.45f, 1};
            button.AddComponent<engine::ui::Button>();
            label(child(button, "Text", LayoutRect::Stretch()), i == 0 ? "OK" : "Option " + std::to_string(i), 26);
        }
        return true;
    }

    bool BattleOnTheField() {
        engine::scene::Scene* main = _world->FindScene("Main");
        engine::scene::Scene* battle = _world->FindScene("Battle");
        if (!main || !battle || !main->Container() || !battle->Container()) return false;
        _bars = main->Container()->TryResolve<game::ui::feedback::ProgressBarService>();
        _numbers = main->Container()->TryResolve<game::ui::feedback::EffectDisplayService>();
        if (auto* environment = battle->Container()->TryResolve<game::battle::BattleEnvironment>())
            _environment = &environment->Service();
        return _bars && _numbers && BarsInUse() >= 2 && Units().size() >= 2;
    }

    void TopUp() {
        // The units looked up again now and then: a scene-wide search each frame would be the
        // driver's cost, not the game's.
        if (_unitsAge-- <= 0) {
            _units.clear();
            for (auto* unit : Units()) _units.emplace_back(unit);
            _unitsAge = 30;
        }
        std::vector<game::battle::UnitView*>& units = _live;
        units.clear();
        for (const auto& ref : _units)
            if (auto* unit = ref.Get()) units.push_back(unit);
        if (units.empty()) return;
        for (std::size_t i = 0; BarsInUse() < kBars && i < _extraKeys.size(); ++i) {
            const void* key = &_extraKeys[i];
            if (_bars->ContainUnitProgressBar(key)) continue;
            auto& point = units[i % units.size()]->GameObject().Transform();
            _bars->CreateProgressBar(key, game::ui::feedback::ProgressBarType::Enemy, {"Extra", 1, 100.0f, 60.0f}, false,
                                     &point);
        }
        for (std::size_t i = 0; _numbers->ActiveCount() < kNumbers && i < kNumbers; ++i) {
            auto& unit = *units[(_shown++) % units.size()];
            _numbers->Show(game::combat::StatType::GlobalDamage, EffectDisplayGroupType::Enemy,
                           unit.GameObject().Transform(), -17.0f, false);
        }
    }

    benchmark::State& _state;
    bool _modal = false;
    engine::scene::World* _world = nullptr;
    game::ui::feedback::ProgressBarService* _bars = nullptr;
    game::ui::feedback::EffectDisplayService* _numbers = nullptr;
    game::battle::EnvironmentService* _environment = nullptr;
    std::vector<int> _extraKeys = std::vector<int>(kBars);
    std::vector<engine::scene::Ref<game::battle::UnitView>> _units;
    std::vector<game::battle::UnitView*> _live;
    int _unitsAge = 0;
    std::size_t _shown = 0;
    int _frames = 0;
    int _warm = 0;
    int _battleFrame = 0;
    bool _measuring = false;
    bool _done = false;
    std::string _failure;
};

void RunBattle(benchmark::State& state, bool drawn, bool modal = false) {
    if (drawn) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    game::shell::GameOptions options;
    options.headless = !drawn;
    options.fast = true;
    options.frameSeconds = 1.0 / 60;
    options.acceptPrivacy = true;
    options.autoPlay = true;
    options.offline = true;
    options.seed = 7;
    options.memoryStorage = std::make_shared<engine::storage::MemoryPreferences>();
    options.logLevel = engine::log::Level::Error;
    options.logToFile = false;
    std::ostringstream out, err;
    BattleFrameDriver driver(state, modal);
    game::shell::GameApp app(options, out, err);
    app.AddDriver(driver);
    const int status = app.Run();
    if (!driver.Done()) {
        const std::string why = driver.Failure().empty() ? "the game ended first" : driver.Failure();
        state.SkipWithError((why + " (exit " + std::to_string(status) + "): " + err.str()).c_str());
        while (state.KeepRunning()) {
        }
    }
}

void BM_BattleFrameHeadless(benchmark::State& state) { RunBattle(state, false); }
BENCHMARK(BM_BattleFrameHeadless)->Iterations(3000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameSoftware(benchmark::State& state) { RunBattle(state, true); }
BENCHMARK(BM_BattleFrameSoftware)->Iterations(600)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_ModalOverBattleSoftware(benchmark::State& state) { RunBattle(state, true, true); }
BENCHMARK(BM_ModalOverBattleSoftware)->Iterations(600)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
