// The tuning panel in a real window (SDL's dummy video driver and the software renderer): F1
// through SDL's own event queue opens it over the battle, in the screenshot; F1 again closes it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/di/container.h"
#include "engine/signals/signal_bus.h"
#include "game/shell/game_app.h"
#include "game/shell/signals/game_signals.h"
#include "headless_options.h"
#include "support/temp_dir.h"

namespace game::shell {
namespace {

// Presses the keys one a frame, from the first frame after the game has started, as the window
// system would deliver them.
class PressKeys final : public IGameDriver {
public:
    explicit PressKeys(std::vector<SDL_Keycode> keys) : _keys(std::move(keys)) {}
    void Attach(engine::di::Container& project, engine::loop::MainLoop&) override {
        _gameStart = project.Resolve<engine::signals::SignalBus>().Connect<::Signals::GameStartSignal>(
            [this] { _started = true; });
    }
    std::optional<int> AfterFrame() override {
        if (!_started || _next >= _keys.size()) return std::nullopt;
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = _keys[_next];
            e.key.keysym.scancode = SDL_GetScancodeFromKey(_keys[_next]);
            SDL_PushEvent(&e);
        }
        ++_next;
        return std::nullopt;
    }
    void Detach() override { _gameStart.Reset(); }

private:
    std::vector<SDL_Keycode> _keys;
    std::size_t _next = 0;
    bool _started = false;
    engine::signals::Connection _gameStart;
};

struct Shot {
    int width = 0, height = 0;
    std::vector<Uint32> pixels;

    // Mean of r + g + b over a rectangle.
    double Brightness(int x0, int y0, int w, int h) const {
        double sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const Uint32 p = pixels[static_cast<std::size_t>(y) * width + x];
                sum += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
            }
        return sum / (w * h);
    }
};

Shot RunWithKeys(std::vector<SDL_Keycode> keys) {
    test_support::TempDir saves;
    GameOptions options = test_options::Headless(saves.Path());
    options.headless = false;
    options.screenshot = saves / "shot.png";
    options.screenshotAfterMs = 5000;
    std::ostringstream out, err;
    GameApp app(options, out, err);
    PressKeys press(std::move(keys));
    app.AddDriver(press);
    EXPECT_EQ(app.Run(), kExitOk) << err.str();
    Shot shot;
    SDL_Surface* loaded = IMG_Load((saves / "shot.png").c_str());
    if (!loaded) {
        ADD_FAILURE() << "no screenshot: " << IMG_GetError();
        return shot;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    shot.width = argb->w;
    shot.height = argb->h;
    const auto* row = static_cast<const Uint8*>(argb->pixels);
    for (int y = 0; y < argb->h; ++y, row += argb->pitch) {
        const auto* p = reinterpret_cast<const Uint32*>(row);
        shot.pixels.insert(shot.pixels.end(), p, p + argb->w);
    }
    SDL_FreeSurface(argb);
    return shot;
}

TEST(TuningPanelOverlay, F1OpensThePanelOverTheBattleAndF1AgainClosesIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The same seeded run in virtual time three times: only the keys differ.
    const Shot plain = RunWithKeys({});
    const Shot open = RunWithKeys({SDLK_F1});
    const Shot closed = RunWithKeys({SDLK_F1, SDLK_F1});
    ASSERT_EQ(plain.width, 540);
    ASSERT_EQ(open.pixels.size(), plain.pixels.size());
    ASSERT_EQ(closed.pixels.size(), plain.pixels.size());

    // The panel's dark window over the sky and hills at the top left; the rest of the battle as it was.
    EXPECT_LT(open.Brightness(20, 140, 250, 150), plain.Brightness(20, 140, 250, 150) - 60) << "no panel drawn";
    EXPECT_NEAR(open.Brightness(0, 900, 540, 60), plain.Brightness(0, 900, 540, 60), 1) << "the tab bar is covered";
    // Above the reels, whose symbols turn by a generator of their own, the runs draw the same pixels.
    const std::size_t aboveReels = static_cast<std::size_t>(550) * plain.width;
    EXPECT_TRUE(std::equal(closed.pixels.begin(), closed.pixels.begin() + aboveReels, plain.pixels.begin()))
        << "a closed panel draws nothing";
}

}  // namespace
}  // namespace game::shell
