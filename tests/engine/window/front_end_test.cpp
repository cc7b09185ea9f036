/*
 * Runs the whole front end on SDL's dummy drivers or headless, with a real main loop, world and
 * test screen. Input goes in as SDL events, which the next frame picks up and turns into clicks,
 * focus moves or actions. Results are read back from the screen's objects, from the rectangles of
 * the last layout, or from the pixels of a saved picture. The order is the same throughout: choose
 * the drivers, connect the world to the loop, build the screen, create the front end, then run
 * frames.
 */
#include "engine/window/front_end.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/loop/main_loop.h"
#include "engine/ui/tweens.h"
#include "engine/sdl/sdl_handles.h"
#include "test_screen.h"

namespace engine::window {
namespace {

using testing::TestScreen;

// The dummy video driver with the software renderer: a real SDL window and renderer without a
// display, with pixels identical everywhere (and no leaks reported under the sanitizers).
void UseDummyVideo() {
    // SDL reads these when its subsystems start, so this must come before a FrontEnd is created.
    // The final 1 overwrites values already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Art and sound from the shipped data folder.
FrontEndOptions WithShippedData() {
    FrontEndOptions options;
    options.dataRoot = REELBOUND_DATA_DIR;
    return options;
}

// Creates the folder but not the file. A file left by an earlier run stays there until the caller
// removes it.
std::filesystem::path TempPng(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "reelbound-front-end-test";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// The handle owns the surface and is empty if the file is missing or unreadable, so check it
// before use.
sdl::SurfaceHandle LoadPng(const std::filesystem::path& p) { return sdl::SurfaceHandle(IMG_Load(p.c_str())); }

// Pixels within a rectangle close to a colour: the text's colour in the text's place.
int CountNear(SDL_Surface* s, const ui::Rect& r, ui::Color32 c, int tolerance) {
    // The copy has a known layout of 32 bits a pixel, alpha in the top byte, so the shifts below
    // pick out red, green and blue whatever the source format was. Alpha is ignored.
    sdl::SurfaceHandle argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    int n = 0;
    // Only the right and bottom edges are clipped to the surface, so the rectangle must not start
    // at a negative position.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()) && y < argb->h; ++y) {
        // The pitch is in bytes and may exceed the width times four, so the offset is added before
        // the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()) && x < argb->w; ++x) {
            Uint32 v = row[x];
            int dr = std::abs(static_cast<int>((v >> 16) & 255) - c.r);
            int dg = std::abs(static_cast<int>((v >> 8) & 255) - c.g);
            int db = std::abs(static_cast<int>(v & 255) - c.b);
            if (dr <= tolerance && dg <= tolerance && db <= tolerance) ++n;
        }
    }
    return n;
}

// Only queues the event; nothing reacts until the loop runs a frame. Fractions of a pixel are
// dropped, because SDL's positions are integers.
void PushMouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(x);
        e.motion.y = static_cast<int>(y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
        e.button.clicks = 1;
    }
    SDL_PushEvent(&e);
}

TEST(FrontEnd, AScreenshotShowsTheScreenAndTheGameQuitsAfterIt) {
    UseDummyVideo();
    loop::MainLoop loop;
    scene::World world;
    world.Connect(loop);
    TestScreen screen(world);
    FrontEndOptions options = WithShippedData();
    options.window.softwareRenderer = true;
    // The delay is in milliseconds; the check on the loop's time below expects at least 0.5 s.
    options.screenshot = {TempPng("screen.png"), 500};
    // Without this a picture from an earlier run could be loaded below in place of a new one.
    std::filesystem::remove(options.screenshot.file);
    FrontEnd front(options, loop, world);
    ASSERT_TRUE(front.HasWindow());
    // The frame limit turns a quit that never comes into a failure instead of an endless run.
    EXPECT_TRUE(loop.RunUntil([&] { return loop.QuitRequested(); }, 600));
    ASSERT_EQ(front.ScreenshotSaved(), std::optional<bool>(true));
    EXPECT_GE(loop.Time().time, 0.5);

    auto png = LoadPng(options.screenshot.file);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // The links are drawn in their colour where the layout says they are.
    auto boxes = screen.notice->LinkRects(0);
    ASSERT_FALSE(boxes.empty());
    // The tolerance takes in pixels blended at the edges of the letters, and the low count allows
    // for thin strokes covering little of the box.
    EXPECT_GT(CountNear(png.get(), boxes[0], ui::Color::FromBytes(0x59, 0xbf, 0xff).ToColor32(), 40), 30);
    auto second = screen.notice->LinkRects(1);
    ASSERT_FALSE(second.empty());
    EXPECT_GT(CountNear(png.get(), second[0], ui::Color::FromBytes(0x59, 0xbf, 0xff).ToColor32(), 40), 30);
    // The accept button is green in its place, the label white on it.
    ui::Rect b = screen.acceptRect->DrawnRect();
    EXPECT_GT(CountNear(png.get(), b, {90, 200, 110, 255}, 60), 1000);
    EXPECT_GT(CountNear(png.get(), b, {255, 255, 255, 255}, 40), 50);
}

TEST(FrontEnd, AClickInTheWindowReachesTheButtonAndATapFindsTheLink) {
    UseDummyVideo();
    loop::MainLoop loop;
    scene::World world;
    world.Connect(loop);
    TestScreen screen(world);
    FrontEndOptions options = WithShippedData();
    options.window.softwareRenderer = true;
    FrontEnd front(options, loop, world);
    ASSERT_TRUE(front.HasWindow());
    int clicks = 0;
    auto c = screen.accept->OnClick().Connect([&] { ++clicks; });
    std::vector<std::string> links;
    auto d = screen.noticeArea->OnDownEvent().Connect([&](const ui::PointerEvent& e) {
        if (auto link = screen.notice->FindLinkAt(e.position, e.pressCamera)) links.push_back(*link);
    });
    loop.RunFrames(2);  // drawn once, so the pointer targets are where they are seen

    ui::Vec2 at = screen.acceptRect->DrawnRect().Center();
    PushMouse(SDL_MOUSEBUTTONDOWN, at.x, at.y);
    // A frame between press and release lets the pressed look be seen. The later pairs are queued
    // together and handled in order within a single frame.
    loop.RunFrames(1);
    EXPECT_EQ(screen.accept->Look(), ui::ButtonLook::Pressed);
    PushMouse(SDL_MOUSEBUTTONUP, at.x, at.y);
    loop.RunFrames(1);
    EXPECT_EQ(clicks, 1);

    ui::Vec2 link = screen.notice->LinkRects(1)[0].Center();
    PushMouse(SDL_MOUSEBUTTONDOWN, link.x, link.y);
    PushMouse(SDL_MOUSEBUTTONUP, link.x, link.y);
    ui::Rect text = screen.noticeRect->DrawnRect();
    // Two units inside the lower left corner: the area still gets the press, but no link is found,
    // so the list must hold the one entry from before.
    PushMouse(SDL_MOUSEBUTTONDOWN, text.x + 2, text.Bottom() - 2);  // on the text, not on a link
    PushMouse(SDL_MOUSEBUTTONUP, text.x + 2, text.Bottom() - 2);
    loop.RunFrames(1);
    EXPECT_EQ(links, std::vector<std::string>{"https://example.org/terms"});
}

TEST(FrontEnd, AHiddenGroupStopsClicksAndAFadeOnUnscaledTimeRunsWhilePaused) {
    UseDummyVideo();
    loop::MainLoop loop;
    scene::World world;
    world.Connect(loop);
    TestScreen screen(world);
    FrontEndOptions options = WithShippedData();
    options.window.softwareRenderer = true;
    FrontEnd front(options, loop, world);
    int clicks = 0;
    auto c = screen.accept->OnClick().Connect([&] { ++clicks; });
    // Game time stands still from here on, so the fade can only finish because it runs on unscaled
    // time.
    loop.SetTimeScale(0);
    bool faded = false;
    ui::DoFade(front.Tweens(), *screen.group, 0, 0.3f).SetUpdate(ui::TimeKind::Unscaled).OnComplete([&] {
        screen.group->SetInteractable(false);
        faded = true;
    });
    // 20 frames of 1/60 s are about 0.33 s, just over the fade's 0.3 s.
    loop.RunFrames(20);
    EXPECT_TRUE(faded);
    EXPECT_EQ(screen.group->Alpha(), 0.0f);
    // A group with alpha 0 is still laid out, so the click lands exactly where the button would
    // be.
    ui::Vec2 at = screen.acceptRect->DrawnRect().Center();
    PushMouse(SDL_MOUSEBUTTONDOWN, at.x, at.y);
    PushMouse(SDL_MOUSEBUTTONUP, at.x, at.y);
    loop.RunFrames(1);
    EXPECT_EQ(clicks, 0);
}

TEST(FrontEnd, KeysMoveAVisibleFocusAndSpinPressesTheFocusedButton) {
    UseDummyVideo();
    loop::MainLoop loop;
    scene::World world;
    world.Connect(loop);
    TestScreen screen(world);
    FrontEndOptions options = WithShippedData();
    options.window.softwareRenderer = true;
    FrontEnd front(options, loop, world);
    int clicks = 0, spins = 0;
    auto c = screen.accept->OnClick().Connect([&] { ++clicks; });
    auto s = front.Actions().Subscribe(0, [&](input::InputAction a) {
        // Adds 1 for a spin and 0 for other actions.
        spins += a == input::InputAction::Spin;
        return true;
    });
    auto key = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    };
    loop.RunFrames(2);
    key(SDLK_SPACE);  // no focus yet: the game's spin
    loop.RunFrames(1);
    key(SDLK_TAB);
    loop.RunFrames(1);
    EXPECT_EQ(front.Focus().Focused(), screen.accept);
    // With the button focused, this key presses it and adds no second spin: both counts end at 1.
    key(SDLK_RETURN);
    loop.RunFrames(1);
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(clicks, 1);
}

TEST(FrontEnd, HeadlessRunsTheSameFramesWithoutVideoOrSound) {
    loop::MainLoop loop;
    scene::World world;
    world.Connect(loop);
    TestScreen screen(world);
    FrontEndOptions options = WithShippedData();
    options.headless = true;
    options.audio = false;
    options.screenshot = {TempPng("headless.png"), 100};
    FrontEnd front(options, loop, world);
    EXPECT_FALSE(front.HasWindow());
    EXPECT_FALSE(front.Audio().HasDevice());
    // Headless starts no SDL subsystem at all.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_TRUE(front.Mixer().SetFloat("musicVol", -80));
    // The setting reaches the group's gain without a sound device, and -80 comes out as exactly 0.
    EXPECT_EQ(front.Audio().GroupGain(audio::AudioGroup::Music), 0.0f);
    EXPECT_TRUE(loop.RunUntil([&] { return loop.QuitRequested(); }, 60));
    // Nothing to read pixels from: reported, and the run still ends regularly.
    EXPECT_EQ(front.ScreenshotSaved(), std::optional<bool>(false));
    // Every frame is presented; with no pixels behind the device its pictures are not built.
    EXPECT_GT(front.Device().Stats().frames, 0u);
    EXPECT_EQ(front.Device().Stats().drawCalls, 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    // Layout and links work the same without a window.
    EXPECT_FALSE(screen.notice->LinkRects(0).empty());
    ui::Vec2 at = screen.acceptRect->DrawnRect().Center();
    int clicks = 0;
    auto c = screen.accept->OnClick().Connect([&] { ++clicks; });
    // There is no SDL event queue to go through here, so the pointer is driven directly. The click
    // arrives within these calls, with no frame in between.
    front.Pointers().Down(0, ui::PointerButton::Left, at, at);
    front.Pointers().Up(0, at, at);
    EXPECT_EQ(clicks, 1);
}

// A headless frame only lays out; what the game reads of it (rectangles, where a text's links
// are) must be what a drawn frame gives, also after a text has changed.
TEST(FrontEnd, AHeadlessFrameLaysOutWhatADrawnFrameDoes) {
    UseDummyVideo();
    // Plain copies of the results, because the world and screen they come from are gone when each
    // run returns.
    struct Seen {
        ui::Rect accept, notice;
        std::vector<ui::Rect> links, linksAfterChange;
    };
    auto run = [](bool headless) {
        loop::MainLoop loop;
        scene::World world;
        world.Connect(loop);
        TestScreen screen(world);
        FrontEndOptions options = WithShippedData();
        options.headless = headless;
        options.audio = false;
        options.window.softwareRenderer = true;
        FrontEnd front(options, loop, world);
        // An ASSERT cannot stand here: it returns without a value, and this lambda returns a Seen.
        EXPECT_EQ(front.HasWindow(), !headless);
        loop.RunFrames(2);
        Seen seen{screen.acceptRect->DrawnRect(), screen.noticeRect->DrawnRect(), screen.notice->LinkRects(1), {}};
        // The new text has a single link, so its index is 0 where the link compared before had 1.
        // The frame after it lays the text out again.
        screen.notice->SetText("Our <link=https://example.org/terms><color=#59bfffff>Terms</u></color></link> changed.");
        loop.RunFrames(1);
        seen.linksAfterChange = screen.notice->LinkRects(0);
        return seen;
    };
    const Seen drawn = run(false);
    const Seen headless = run(true);
    // Two empty lists would compare equal, so both are checked for content first. The check that
    // the links moved shows that the second list is not simply the old layout.
    ASSERT_FALSE(drawn.links.empty());
    ASSERT_FALSE(drawn.linksAfterChange.empty());
    EXPECT_NE(drawn.linksAfterChange, drawn.links);
    EXPECT_EQ(headless.accept, drawn.accept);
    EXPECT_EQ(headless.notice, drawn.notice);
    EXPECT_EQ(headless.links, drawn.links);
    EXPECT_EQ(headless.linksAfterChange, drawn.linksAfterChange);
}

}  // namespace
}  // namespace engine::window
