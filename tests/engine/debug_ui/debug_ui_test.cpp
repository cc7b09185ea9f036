/*
 * Checks when the debug overlay takes an SDL event for itself and when it leaves it to the game.
 * TakeEvent returns true for a taken event: closed, that means the toggle key F1, and open, also
 * the keys typed while one of its fields has the focus. Focus is settled by drawing, so the tests
 * alternate events with whole frames drawn by the fixture.
 */
#include "engine/debug_ui/debug_ui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <memory>

#include "engine/render/painter.h"
#include "engine/render/sdl_render_device.h"
#include "engine/sdl/sdl_subsystem.h"
#include "engine/ui/canvas_scaler.h"

namespace engine::debug_ui {
namespace {

// Fills both the keycode and the scancode, so the event names the same key whichever one is read.
// The scancode comes from SDL's current key layout.
SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return e;
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The overlay on a real SDL window and software renderer (the dummy video driver).
class DebugUiTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads this when the video subsystem starts, so it has to be set first.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        _video = std::make_unique<sdl::SdlSubsystem>(SDL_INIT_VIDEO);
        ASSERT_TRUE(_video->Ok());
        _window = SDL_CreateWindow("test", 0, 0, 540, 960, 0);
        ASSERT_NE(_window, nullptr);
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(_renderer, nullptr);
        _device = std::make_unique<render::SdlRenderDevice>(_renderer);
        ui = std::make_unique<DebugUi>(_window, _renderer);
    }
    // Releases in reverse order of creation: the overlay and device use the renderer, the renderer
    // belongs to the window, and SDL's video must outlast them all. The null checks matter because
    // GoogleTest also runs TearDown after a failed ASSERT in SetUp.
    void TearDown() override {
        ui.reset();
        _device.reset();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
        _video.reset();
    }
    // Runs one complete frame, from drawing the overlay to presenting it.
    void DrawFrame() {
        render::Painter painter(*_device, {0, 0}, 1);
        render::FrameContext frame{*_device, painter, _scaler};
        ui->Draw(frame);
        _device->Present();
    }

    std::unique_ptr<DebugUi> ui;

private:
    std::unique_ptr<sdl::SdlSubsystem> _video;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<render::SdlRenderDevice> _device;
    ui::CanvasScaler _scaler;
};

TEST_F(DebugUiTest, ClosedItTakesOnlyItsToggleKeyAndEachPressTogglesOnce) {
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_FALSE(ui->TakeEvent(Key(SDLK_SPACE, true)));
    EXPECT_FALSE(ui->TakeEvent(Motion(50, 50)));
    EXPECT_TRUE(ui->TakeEvent(Key(SDLK_F1, true)));
    EXPECT_TRUE(ui->IsOpen());
    EXPECT_TRUE(ui->TakeEvent(Key(SDLK_F1, true, true))) << "a held key repeats without toggling";
    EXPECT_TRUE(ui->IsOpen());
    // The release is taken too and leaves the overlay open, so the next fresh press closes it.
    EXPECT_TRUE(ui->TakeEvent(Key(SDLK_F1, false)));
    EXPECT_TRUE(ui->TakeEvent(Key(SDLK_F1, true)));
    EXPECT_FALSE(ui->IsOpen());
    int drawn = 0;
    // The window is added while the overlay is closed, so the count shows whether Draw calls its
    // windows.
    ui->AddWindow([&] { ++drawn; });
    DrawFrame();
    EXPECT_EQ(drawn, 0) << "closed, nothing is drawn";
}

// Open, the keyboard stays the game's until one of the overlay's fields has it.
TEST_F(DebugUiTest, OpenItKeepsTheKeysFromTheGameOnlyWhileOneOfItsFieldsHasThem) {
    // Captured by reference, so the test can change what the window does between frames.
    bool focusField = false;
    char text[16] = "";
    int drawn = 0;
    ui->AddWindow([&] {
        ++drawn;
        ImGui::Begin("Tuning");
        // Applies to the next widget submitted, so it must stand before InputText.
        if (focusField) ImGui::SetKeyboardFocusHere();
        ImGui::InputText("name", text, sizeof text);
        ImGui::End();
    });
    ui->SetOpen(true);
    DrawFrame();
    EXPECT_EQ(drawn, 1);
    EXPECT_FALSE(ui->TakeEvent(Key(SDLK_SPACE, true))) << "no field has the keyboard: Space spins";
    EXPECT_FALSE(ui->TakeEvent(Key(SDLK_SPACE, false)));
    focusField = true;
    DrawFrame();
    // Asking for the focus in one frame is enough; left on, the window would request it again in
    // each frame.
    focusField = false;
    // The field takes the focus in the next frame; the frame after knows the keyboard is wanted.
    DrawFrame();
    DrawFrame();
    EXPECT_TRUE(ui->TakeEvent(Key(SDLK_SPACE, true))) << "typing in a field";
    EXPECT_TRUE(ui->TakeEvent(Key(SDLK_SPACE, false)));
    // Whatever the overlay wants, a window event is the game's.
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(ui->TakeEvent(window));
}

}  // namespace
}  // namespace engine::debug_ui
