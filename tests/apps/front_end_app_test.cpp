#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "screenshot_check.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/loopback_http_server.h"
#include "support/loopback_sockets.h"
#include "support/temp_dir.h"

using apps_test::ChildProcess;
using apps_test::Environment;
using apps_test::LastLine;
using apps_test::ProcessResult;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        fs::path candidate = fs::path(dir) / name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// An X server of the tests' own (Xvfb picks a free display and tells its number), so that the
// game gets a real window whether or not the machine has a display, and the desktop tools can
// find and click it.
class VirtualDisplay {
public:
    static std::unique_ptr<VirtualDisplay> Start() {
        const std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty()) return nullptr;
        int fds[2];
        if (pipe(fds) != 0) return nullptr;
        std::string displayFd = std::to_string(fds[1]);
        std::vector<std::string> args = {xvfb, "-displayfd", displayFd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        auto display = std::make_unique<VirtualDisplay>(pid);
        // The number comes once the server listens; a server that cannot start closes the pipe.
        std::string number;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < end && number.find('\n') == std::string::npos) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[32];
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
        if (number.empty()) return nullptr;
        display->_name = ":" + number;
        return display;
    }
    explicit VirtualDisplay(pid_t pid) : _pid(pid) {}
    ~VirtualDisplay() {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    const std::string& Name() const { return _name; }

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    pid_t _pid;
    std::string _name;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool Near(const Rgb& o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    int Distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    int CenterX() const { return x + width / 2; }
    int CenterY() const { return y + height / 2; }
};

Box ToBox(const Json& rect) {
    return {static_cast<int>(rect[0].get<double>()), static_cast<int>(rect[1].get<double>()),
            static_cast<int>(rect[2].get<double>()), static_cast<int>(rect[3].get<double>())};
}

// A laid-out text inside the rectangle it was laid out in, give or take a pixel of rounding.
bool TextFitsItsRect(const Json& object) {
    const Box r = ToBox(object["rect"]);
    const Box t = ToBox(object["textBounds"]);
    return t.x >= r.x - 1 && t.y >= r.y - 1 && t.x + t.width <= r.x + r.width + 1 &&
           t.y + t.height <= r.y + r.height + 1;
}

// A screenshot as a person sees it: its size and the colour of each pixel.
class Picture {
public:
    explicit Picture(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!argb) return;
        _width = argb->w;
        _height = argb->h;
        _pixels.resize(static_cast<std::size_t>(_width) * _height);
        for (int y = 0; y < _height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                     y * argb->pitch);
            std::copy(row, row + _width, _pixels.begin() + static_cast<std::ptrdiff_t>(y) * _width);
        }
        SDL_FreeSurface(argb);
    }
    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgb At(int x, int y) const {
        std::uint32_t p = _pixels[static_cast<std::size_t>(y) * _width + x];
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
    }
    template <class F>
    int Count(const Box& box, F&& test) const {
        int n = 0;
        for (int y = std::max(0, box.y); y < std::min(_height, box.y + box.height); ++y)
            for (int x = std::max(0, box.x); x < std::min(_width, box.x + box.width); ++x) n += test(x, y, At(x, y)) ? 1 : 0;
        return n;
    }
    Rgb Mean(const Box& box) const {
        long long r = 0, g = 0, b = 0, n = 0;
        Count(box, [&](int, int, Rgb c) {
            r += c.r, g += c.g, b += c.b, ++n;
            return true;
        });
        if (n == 0) return {};
        return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    }
    std::size_t DistinctColours() const {
        std::vector<std::uint32_t> sorted;
        for (auto p : _pixels) sorted.push_back(p & 0xffffff);
        std::sort(sorted.begin(), sorted.end());
        return static_cast<std::size_t>(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
    }

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint32_t> _pixels;
};

// The link colour the notice template gives its links.
Rgb NoticeLinkColour() {
    std::ifstream file(fs::path(REELBOUND_DATA_DIR) / "templates" / "privacy_notice_screen.json");
    Json screen = Json::parse(file);
    for (const auto& component : screen["components"]) {
        if (component["type"] != "PrivacyNoticeScreen") continue;
        const auto& c = component["fields"]["color"];
        auto byte = [](double channel) { return static_cast<int>(channel * 255.0); };
        return {byte(c[0].get<double>()), byte(c[1].get<double>()), byte(c[2].get<double>())};
    }
    ADD_FAILURE() << "the notice template has no link colour";
    return {};
}

Json ReadConfig(const std::string& name) {
    std::ifstream file(fs::path(REELBOUND_DATA_DIR) / "config" / name);
    return Json::parse(file);
}

const Json* FindObject(const Json& layout, const std::function<bool(const Json&)>& test) {
    for (const auto& object : layout["objects"])
        if (test(object)) return &object;
    return nullptr;
}

bool Shows(const Json& object, const std::string& text) {
    return object.contains("text") && object["text"].get<std::string>().find(text) != std::string::npos &&
           object.value("alpha", 1.0) > 0.99;
}

// The game in a real window: on the tests' own X server, or on SDL's offscreen driver where
// there is no Xvfb. Every run is in a fresh data folder unless a test reuses one, with the
// status probe answered on the loopback.
class FrontEndAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display = VirtualDisplay::Start(); }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        server.Answer("GET", "/status.txt", 200, "ok");
        server.Start();
    }
    void TearDown() override { server.Stop(); }

    static Environment ChildEnvironment() {
        // Xvfb's and Mesa's own allocations are reported as leaks at exit; the game's are checked
        // by the sanitized runs on the dummy driver.
        Environment env = {{"ASAN_OPTIONS", "detect_leaks=0"}, {"SDL_AUDIODRIVER", "dummy"}};
        if (display) {
            env.push_back({"DISPLAY", display->Name()});
            env.push_back({"SDL_VIDEODRIVER", "x11"});
        } else {
            env.push_back({"DISPLAY", std::nullopt});
            env.push_back({"SDL_VIDEODRIVER", "offscreen"});
        }
        return env;
    }

    // Both SDK services on a closed loopback port: a launch never depends on reaching the internet.
    static std::string SdkOrigin() { return "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort()); }
    std::vector<std::string> GameArgs(const fs::path& dataDir, std::vector<std::string> extra) const {
        std::vector<std::string> args = {REELBOUND_EXECUTABLE, "--window", "540x960", "--data-dir", dataDir.string(),
                                         "--status-url", server.Url("/status.txt"), "--sdk-origin", SdkOrigin()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    struct Shot {
        ProcessResult run;
        fs::path png;
        Json layout;
    };
    // A fast run that saves what the window shows after the given game time, and its layout.
    Shot Screenshot(const fs::path& dataDir, const std::string& name, int afterMs, std::vector<std::string> extra = {},
                    std::chrono::seconds guard = std::chrono::seconds(60)) {
        Shot shot;
        shot.png = shots / (name + ".png");
        std::vector<std::string> args = {"--fast", "--screenshot", shot.png.string(), "--screenshot-after-ms",
                                         std::to_string(afterMs)};
        args.insert(args.end(), extra.begin(), extra.end());
        shot.run = ChildProcess(GameArgs(dataDir, std::move(args)), ChildEnvironment()).Wait(guard);
        fs::path layout = shots / (name + ".layout.json");
        if (fs::exists(layout)) {
            std::ifstream file(layout);
            shot.layout = Json::parse(file);
        }
        return shot;
    }

    // No video at all: neither an X server nor the offscreen driver gave the game a window.
    static bool NoVideo(const ProcessResult& run) {
        return run.err.find("has no pixels to read") != std::string::npos ||
               run.err.find("SDL could not start") != std::string::npos;
    }

    static std::unique_ptr<VirtualDisplay> display;
    test_support::LoopbackHttpServer server;
    test_support::TempDir data;
    test_support::TempDir shots;
};

std::unique_ptr<VirtualDisplay> FrontEndAppTest::display;

#define SKIP_WITHOUT_VIDEO(run)                                                                         \
    if (NoVideo(run)) GTEST_SKIP() << "no Xvfb and no offscreen video driver on this machine: " << (run).err

}  // namespace

TEST_F(FrontEndAppTest, TheNoticeShowsItsTextBothLinksInTheLinkColourAndTheAcceptButton) {
    Shot shot = Screenshot(data.Path(), "notice", 500);
    SKIP_WITHOUT_VIDEO(shot.run);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    Picture picture(shot.png);
    ASSERT_EQ(picture.Width(), 540);
    ASSERT_EQ(picture.Height(), 960);
    EXPECT_EQ(shot.layout["size"], Json::array({540.0, 960.0}));

    const Json* text = FindObject(shot.layout, [](const Json& o) { return Shows(o, "Privacy Policy"); });
    ASSERT_NE(text, nullptr) << shot.layout.dump(1);
    EXPECT_NE((*text)["text"].get<std::string>().find("Terms of Use"), std::string::npos);
    EXPECT_EQ((*text)["text"].get<std::string>().find('<'), std::string::npos) << "markup shown as text";
    const Box textBox = ToBox((*text)["rect"]);

    // Both links, where the running layout put them, each in the link colour; elsewhere in the
    // text the link colour does not appear, and the rest of the text stands out from its panel.
    const Json config = ReadConfig("privacy_notice_config.json");
    const std::vector<std::string> ids = {config["privacyPolicyLink"], config["termsOfUseLink"]};
    ASSERT_TRUE(text->contains("links"));
    ASSERT_EQ((*text)["links"].size(), 2u);
    const Rgb link = NoticeLinkColour();
    std::vector<Box> linkBoxes;
    for (std::size_t i = 0; i < 2; ++i) {
        const Json& entry = (*text)["links"][i];
        EXPECT_EQ(entry["id"], ids[i]);
        ASSERT_FALSE(entry["rects"].empty());
        int coloured = 0;
        for (const auto& rect : entry["rects"]) {
            Box box = ToBox(rect);
            EXPECT_TRUE(textBox.Contains(box.x, box.y)) << "link " << i << " outside the text";
            linkBoxes.push_back(box);
            coloured += picture.Count(box, [&](int, int, Rgb c) { return c.Near(link, 12); });
        }
        EXPECT_GE(coloured, 150) << "link " << ids[i] << " is not drawn in the link colour";
    }
    auto inLink = [&](int x, int y) {
        for (const Box& b : linkBoxes)
            if (b.Contains(x, y)) return true;
        return false;
    };
    const Rgb panel = picture.At(textBox.x + 2, textBox.y + 2);
    EXPECT_LE(picture.Count(textBox, [&](int x, int y, Rgb c) { return !inLink(x, y) && c.Near(link, 12); }), 20);
    EXPECT_GE(picture.Count(textBox, [&](int x, int y, Rgb c) { return !inLink(x, y) && c.Distance(panel) > 300; }),
              2000)
        << "the notice's text is not readable on its panel";

    // The accept button: an interactive object with its caption, clearly set off from the panel.
    const Json* button = FindObject(shot.layout, [](const Json& o) { return o.value("button", false); });
    ASSERT_NE(button, nullptr);
    const Box buttonBox = ToBox((*button)["rect"]);
    const std::string buttonPath = (*button)["path"];
    const Json* caption = FindObject(shot.layout, [&](const Json& o) {
        return o["path"].get<std::string>().rfind(buttonPath + "/", 0) == 0 && o.contains("text");
    });
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ((*caption)["text"], "Accept");
    EXPECT_GT(buttonBox.width, 120);
    EXPECT_GT(buttonBox.height, 50);
    const Rgb inside = picture.Mean({buttonBox.x + 10, buttonBox.y + 10, buttonBox.width - 20, buttonBox.height - 20});
    const Rgb above = picture.Mean({buttonBox.x, buttonBox.y - 14, buttonBox.width, 8});
    EXPECT_GT(inside.Distance(above), 120) << "the button does not stand out";
}

TEST_F(FrontEndAppTest, TheSecondLaunchShowsTheLoadingScreenWithItsArt) {
    Shot first = Screenshot(data.Path(), "first", 300);
    SKIP_WITHOUT_VIDEO(first.run);
    ASSERT_EQ(first.run.exitCode, 0) << first.run.err;
    ASSERT_NE(FindObject(first.layout, [](const Json& o) { return Shows(o, "Privacy Policy"); }), nullptr);

    // Between the 3000 ms splash minimum and the end of the 1000 ms battle load.
    Shot loading = Screenshot(data.Path(), "loading", 3500);
    ASSERT_EQ(loading.run.exitCode, 0) << loading.run.err;
    EXPECT_EQ(FindObject(loading.layout, [](const Json& o) { return Shows(o, "Privacy Policy"); }), nullptr)
        << "the notice came again";
    const Json* label = FindObject(loading.layout, [](const Json& o) { return Shows(o, "Loading..."); });
    ASSERT_NE(label, nullptr) << loading.layout.dump(1);

    Picture picture(loading.png);
    ASSERT_EQ(picture.Width(), 540);
    ASSERT_EQ(picture.Height(), 960);
    // Art, not a flat fill with a word on it: gradients and pictures give many colours, and the
    // top and bottom of the screen are different scenery.
    EXPECT_GT(picture.DistinctColours(), 400u);
    const Rgb top = picture.Mean({0, 0, 540, 80});
    const Rgb bottom = picture.Mean({0, 880, 540, 80});
    EXPECT_GT(top.Distance(bottom), 60);
    const Rgb clear{20, 24, 36};
    EXPECT_GT(picture.Mean({0, 0, 540, 960}).Distance(clear), 60) << "only the empty background";
    const Box labelBox = ToBox((*label)["rect"]);
    const Rgb behind = picture.At(labelBox.x + 1, labelBox.y + 1);
    EXPECT_GE(picture.Count(labelBox, [&](int, int, Rgb c) { return c.Distance(behind) > 300; }), 300)
        << "the loading caption is not readable";
}

// After the loading screen: the coin and energy counters at the top, the tab bar along the bottom
// with the menu's spin button in the battle tab's place, the reels' panel clear of the tab bar,
// and no text spilling out of its rectangle.
TEST_F(FrontEndAppTest, TheBattleHudShowsCountersTabsAndReelsWithEveryTextInsideItsRectangle) {
    Shot shot = Screenshot(data.Path(), "hud", 6500, {"--accept-privacy"});
    SKIP_WITHOUT_VIDEO(shot.run);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    ASSERT_FALSE(shot.layout.is_null());
    auto find = [&](const std::string& path) {
        return FindObject(shot.layout, [&](const Json& o) { return o["path"] == path; });
    };
    auto textAt = [&](const std::string& path) {
        const Json* o = find(path);
        return o && o->contains("text") ? (*o)["text"].get<std::string>() : std::string("<none>");
    };
    EXPECT_EQ(FindObject(shot.layout, [](const Json& o) { return Shows(o, "Loading..."); }), nullptr)
        << "the loading screen is still up";

    // The counters run up to the starting balances in a second.
    const std::string coins = textAt("CanvasRoot/Hud/TopBar/Coins/Value");
    EXPECT_FALSE(coins.empty());
    EXPECT_EQ(coins.find_first_not_of("0123456789"), std::string::npos) << coins;
    EXPECT_GT(std::stoi(coins), 0);
    const std::string energy = textAt("CanvasRoot/Hud/TopBar/Energy/Bar/Value");
    EXPECT_NE(energy.find('/'), std::string::npos) << energy;

    // Four labelled tabs and the spin button, all in the bar at the bottom of the screen.
    const Json* bar = find("CanvasRoot/Hud/TabBar");
    ASSERT_NE(bar, nullptr);
    const Box barBox = ToBox((*bar)["rect"]);
    EXPECT_GE(barBox.y + barBox.height, 958);
    EXPECT_GE(barBox.width, 538);
    std::vector<std::string> labels;
    int buttons = 0;
    for (const auto& o : shot.layout["objects"]) {
        const std::string path = o["path"];
        const std::string tabs = "CanvasRoot/Hud/TabBar/Tabs/";
        if (path.rfind(tabs, 0) != 0) continue;
        if (path.find('/', tabs.size()) == std::string::npos) {  // a button itself, not a part of one
            ++buttons;
            const Box b = ToBox(o["rect"]);
            EXPECT_TRUE(barBox.Contains(b.CenterX(), b.CenterY())) << path;
        }
        if (o.contains("text")) labels.push_back(o["text"]);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"SHOP", "TEAM", "META", "GUILD"}));
    EXPECT_EQ(buttons, 5);

    // The reels' panel ends above the tab bar.
    const Json* machine = find("SlotMachineView/Machine");
    ASSERT_NE(machine, nullptr);
    const Box machineBox = ToBox((*machine)["rect"]);
    EXPECT_LE(machineBox.y + machineBox.height, barBox.y);
    EXPECT_GT(machineBox.y, 300);

    // No laid-out text is larger than its rectangle.
    int texts = 0;
    for (const auto& o : shot.layout["objects"]) {
        if (!o.contains("textBounds")) continue;
        ++texts;
        EXPECT_TRUE(TextFitsItsRect(o))
            << o["path"] << " " << o["text"] << " spills out of its rectangle";
    }
    EXPECT_GE(texts, 6);

    // Drawn, not only laid out: the counters' panels and the tab bar stand out from the empty field.
    Picture picture(shot.png);
    const Rgb field = picture.Mean({200, 300, 140, 100});
    EXPECT_GT(picture.Mean({barBox.x + 20, barBox.y + 20, 80, 60}).Distance(field), 60) << "no tab drawn";
}

TEST_F(FrontEndAppTest, AScreenshotThatCannotBeWrittenEndsTheRunWithAnError) {
    ProcessResult run = ChildProcess(GameArgs(data.Path(), {"--fast", "--screenshot", "/proc/reelbound-shot.png"}),
                                     ChildEnvironment())
                            .Wait(std::chrono::seconds(60));
    SKIP_WITHOUT_VIDEO(run);
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.err.find("was not saved"), std::string::npos) << run.err;
}

TEST_F(FrontEndAppTest, AClickOnAcceptInTheRealWindowStartsTheGame) {
    if (!display) GTEST_SKIP() << "no Xvfb: a real window to click needs an X server";
    if (FindProgram("xdotool").empty()) GTEST_SKIP() << "no xdotool to click the window with";

    // Where the button is, from the layout of the same notice.
    test_support::TempDir probe;
    Shot shot = Screenshot(probe.Path(), "probe", 300);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    const Json* button = FindObject(shot.layout, [](const Json& o) { return o.value("button", false); });
    ASSERT_NE(button, nullptr);
    const Box buttonBox = ToBox((*button)["rect"]);

    // In real time, as a player: the notice waits until the click.
    ChildProcess game(GameArgs(data.Path(), {"--quit-after-start"}), ChildEnvironment());
    ASSERT_TRUE(game.WaitForError("Privacy notice shown", std::chrono::seconds(30))) << game.ErrorSoFar();
    auto tool = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        return ChildProcess(args, ChildEnvironment()).Wait(std::chrono::seconds(10));
    };
    ProcessResult search = tool({"search", "--sync", "--onlyvisible", "--name", "^Reelbound$"});
    ASSERT_EQ(search.exitCode, 0) << "no game window: " << search.err;
    const std::string window = LastLine(search.out);
    ProcessResult geometry = tool({"getwindowgeometry", window});
    EXPECT_NE(geometry.out.find("Geometry: 540x960"), std::string::npos) << geometry.out;

    ProcessResult click = tool({"mousemove", "--window", window, std::to_string(buttonBox.CenterX()),
                                std::to_string(buttonBox.CenterY()), "click", "1"});
    ASSERT_EQ(click.exitCode, 0) << click.err;
    ASSERT_TRUE(game.WaitForError("Privacy notice accepted", std::chrono::seconds(10)))
        << "the click did not reach the game: " << game.ErrorSoFar();

    // Then the splash minimum, the battle load and its loading screen, and the regular quit.
    ProcessResult ended = game.Wait(std::chrono::seconds(30));
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_GE(apps_test::StartedGameMs(ended.out), 0) << ended.out;
}

// The whole path of a focus change: the window system takes the focus from the real window, SDL
// reports it, the app events pass it on, the app state service fires its signal and the data
// containers are written and flushed while the game keeps running.
TEST_F(FrontEndAppTest, LosingTheWindowsFocusFlushesTheSavedData) {
    if (!display) GTEST_SKIP() << "no Xvfb: taking a window's focus needs an X server";
    if (FindProgram("xdotool").empty()) GTEST_SKIP() << "no xdotool to move the focus with";

    ChildProcess game(GameArgs(data.Path(), {"--accept-privacy"}), ChildEnvironment());
    ASSERT_TRUE(game.WaitForError("Game started", std::chrono::seconds(30))) << game.ErrorSoFar();
    auto tool = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        return ChildProcess(args, ChildEnvironment()).Wait(std::chrono::seconds(10));
    };
    ProcessResult search = tool({"search", "--sync", "--onlyvisible", "--name", "^Reelbound$"});
    ASSERT_EQ(search.exitCode, 0) << "no game window: " << search.err;
    const std::string window = LastLine(search.out);
    ASSERT_EQ(tool({"windowfocus", "--sync", window}).exitCode, 0);
    ProcessResult root = tool({"search", "--maxdepth", "0", "--name", ".*"});
    ASSERT_EQ(root.exitCode, 0) << root.err;

    // Focus to the desktop behind the window, as when the player switches to another program.
    ASSERT_EQ(tool({"windowfocus", LastLine(root.out)}).exitCode, 0);
    ASSERT_TRUE(game.WaitForError("App focus lost", std::chrono::seconds(10))) << game.ErrorSoFar();
    ASSERT_TRUE(game.WaitForError("data container(s): the app lost focus", std::chrono::seconds(10)))
        << "focus loss did not flush the saved data: " << game.ErrorSoFar();
    {
        engine::storage::SqlitePreferences stored(data.Path());
        EXPECT_EQ(stored.GetInt("APP_SESSION/NUMBER"), 1);
        EXPECT_TRUE(stored.HasKey("Currencies"));
    }

    ASSERT_EQ(tool({"windowfocus", window}).exitCode, 0);
    EXPECT_TRUE(game.WaitForError("App focus gained", std::chrono::seconds(10))) << game.ErrorSoFar();
    game.Signal(SIGTERM);
    ProcessResult ended = game.Wait(std::chrono::seconds(30));
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
}

// The battle played in a real window by a script: Space twice, each on a frame the machine is
// ready for a spin. The screenshot after the second payment (its reels still turning) shows the
// counters, the bars and the reels; the energy counter reads what the two prices left; and no
// text on screen runs out of its rectangle.
// The battle field as a player reads it: every unit's bar (name, level and all) wholly between
// the top bar (with the boss rage meter under it) and the reels' panel and across the window's width, and the heroes' bars all left
// of the enemies' (the two sides face each other from their halves).
void ExpectTheFieldFramed(const Json& layout) {
    const Json* top = FindObject(layout, [](const Json& o) { return o["path"] == "CanvasRoot/Hud/TopBar"; });
    const Json* machine = FindObject(layout, [](const Json& o) { return o["path"] == "SlotMachineView/Machine"; });
    ASSERT_NE(top, nullptr);
    ASSERT_NE(machine, nullptr);
    const Box topBox = ToBox((*top)["rect"]);
    // The boss rage meter belongs to the top bar's strip: the field starts under it, so a unit's
    // bar drawn beneath the meter fails here.
    int fieldTop = topBox.y + topBox.height;
    const Json* rage = FindObject(layout, [](const Json& o) { return o["path"] == "CanvasRoot/BossRageBar"; });
    if (rage && rage->value("alpha", 1.0) >= 0.01) {
        const Box rageBox = ToBox((*rage)["rect"]);
        EXPECT_GE(rageBox.y, fieldTop) << "the rage meter overlaps the top bar";
        EXPECT_LE(rageBox.y, fieldTop + 12) << "the rage meter hangs down into the field";
        fieldTop = rageBox.y + rageBox.height;
    }
    const Box field{0, fieldTop, 540, ToBox((*machine)["rect"]).y - fieldTop};
    int rightmostHero = -1, leftmostEnemy = 1 << 20;
    for (const auto& object : layout["objects"]) {
        const std::string path = object["path"];
        const bool hero = path == "CanvasRoot/ProgressBarServiceView/bar_player";
        const bool enemy = path == "CanvasRoot/ProgressBarServiceView/bar_enemy";
        if ((!hero && !enemy) || object.value("alpha", 1.0) < 0.01) continue;
        const Box bar = ToBox(object["rect"]);
        EXPECT_TRUE(bar.x >= field.x && bar.y >= field.y && bar.x + bar.width <= field.x + field.width &&
                    bar.y + bar.height <= field.y + field.height)
            << path << " at " << bar.x << "," << bar.y << " leaves the field " << field.y << ".."
            << field.y + field.height;
        if (hero) rightmostHero = std::max(rightmostHero, bar.CenterX());
        if (enemy) leftmostEnemy = std::min(leftmostEnemy, bar.CenterX());
    }
    EXPECT_LT(rightmostHero, leftmostEnemy) << "a hero stands among or beyond the enemies";
    EXPECT_LT(rightmostHero, field.width / 2) << "the heroes belong to the left half";
}

TEST_F(FrontEndAppTest, TwoSpacesSpinTheReelsAndTheEnergyCounterPaysForBoth) {
    // With this seed the machine is ready on the first turn, and again after the enemy's answer
    // (from about 8.9 s it waits for the player; a retuned battle may move that).
    test_support::WriteFile(shots / "spins.jsonl", "{\"at_ms\":4200,\"key\":\"space\"}\n{\"at_ms\":9450,\"key\":\"space\"}\n");
    const fs::path events = shots / "spins.events";
    Shot shot = Screenshot(data.Path(), "spins", 10000,
                           {"--accept-privacy", "--seed", "7", "--input", (shots / "spins.jsonl").string(),
                            "--event-log", events.string()},
                           std::chrono::seconds(100));
    SKIP_WITHOUT_VIDEO(shot.run);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;

    // Both presses were paid on their own frames; the counter shows the balance they left.
    std::vector<std::string> payments;
    std::string energy;
    std::istringstream log(test_support::ReadFile(events));
    const std::string change = " CurrencyValueChangeSignal Energy amount=";
    for (std::string line; std::getline(log, line);) {
        const auto at = line.find(change);
        if (at == std::string::npos) continue;
        const auto from = at + change.size();
        energy = line.substr(from, line.find(' ', from) - from);
        if (line.find("difference=-") != std::string::npos) payments.push_back(line.substr(0, at));
    }
    EXPECT_EQ(payments, (std::vector<std::string>{"4200", "9450"})) << test_support::ReadFile(events);
    const Json* counter = FindObject(shot.layout, [](const Json& o) {
        return o["path"] == "CanvasRoot/Hud/TopBar/Energy/Bar/Value";
    });
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ((*counter)["text"].get<std::string>(), energy + "/50");
    EXPECT_LT(std::stoi(energy), 50) << "the first spin paid no energy back, the second has not landed yet";
    const Json* coins = FindObject(shot.layout, [](const Json& o) { return o["path"] == "CanvasRoot/Hud/TopBar/Coins/Value"; });
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE((*coins)["text"].get<std::string>().empty());

    // Three reels of symbols and their frame, drawn: not one flat colour.
    Picture picture(shot.png);
    ASSERT_EQ(picture.Width(), 540);
    int reels = 0;
    for (const auto& object : shot.layout["objects"]) {
        const std::string path = object["path"];
        if (path.rfind("SlotMachineView/Machine/Reels/Row", 0) != 0 || path.find('/', 34) != std::string::npos) continue;
        ++reels;
        const Box box = ToBox(object["rect"]);
        const Rgb mean = picture.Mean(box);
        EXPECT_GT(picture.Count(box, [&](int, int, Rgb c) { return c.Distance(mean) > 60; }), box.width * box.height / 20)
            << path << " is not drawn";
    }
    EXPECT_EQ(reels, 3);
    // A bar over each hero and at least one enemy.
    int heroes = 0, enemies = 0;
    for (const auto& object : shot.layout["objects"]) {
        heroes += object["path"] == "CanvasRoot/ProgressBarServiceView/bar_player/Bar";
        enemies += object["path"] == "CanvasRoot/ProgressBarServiceView/bar_enemy/Bar";
    }
    EXPECT_EQ(heroes, 3);
    EXPECT_GE(enemies, 1);
    ExpectTheFieldFramed(shot.layout);

    for (const auto& object : shot.layout["objects"]) {
        if (!object.contains("textBounds") || object.value("alpha", 1.0) < 0.01) continue;
        const auto& r = object["rect"];
        const auto& t = object["textBounds"];
        const double slack = 1;
        const bool inside = t[0].get<double>() >= r[0].get<double>() - slack &&
                            t[1].get<double>() >= r[1].get<double>() - slack &&
                            t[0].get<double>() + t[2].get<double>() <= r[0].get<double>() + r[2].get<double>() + slack &&
                            t[1].get<double>() + t[3].get<double>() <= r[1].get<double>() + r[3].get<double>() + slack;
        EXPECT_TRUE(inside) << object["path"] << " \"" << object["text"] << "\" runs out of its rectangle";
    }
}

// Each result screen opened over the started battle is a modal: drawn above the HUD, its first
// child a blocker over the whole window, its texts readable and each inside its rectangle.
struct ResultScreenRow {
    const char* screen;
    std::string root;
    std::vector<std::string> texts;
};
void PrintTo(const ResultScreenRow& row, std::ostream* os) { *os << row.screen; }

class ResultScreenShot : public FrontEndAppTest, public ::testing::WithParamInterface<ResultScreenRow> {};

TEST_P(ResultScreenShot, IsDrawnAsAModalOverTheBattleWithItsTexts) {
    const ResultScreenRow& c = GetParam();
    const std::string name = "result_" + c.root.substr(c.root.rfind('/') + 1);
    // Past the start (about 3.5 s) and the victory screen's presentation.
    Shot shot = Screenshot(data.Path(), name, 9000, {"--accept-privacy", "--open-screen", c.screen});
    SKIP_WITHOUT_VIDEO(shot.run);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    ASSERT_FALSE(shot.layout.is_null());
    EXPECT_EQ(shot.layout["size"], Json::array({540.0, 960.0}));
    Picture picture(shot.png);
    EXPECT_EQ(picture.Width(), 540);
    EXPECT_EQ(picture.Height(), 960);

    // Not blank, every text inside its rectangle, nothing clickable under the modal's blocker.
    EXPECT_EQ(apps_test::Joined(apps_test::CheckScreenshot(shot.png)), "");
    const Json* hud = FindObject(shot.layout, [](const Json& o) { return o["path"] == "CanvasRoot/Hud"; });
    ASSERT_NE(hud, nullptr);
    const Json* blocker = nullptr;
    int parts = 0;
    for (const auto& o : shot.layout["objects"]) {
        const std::string path = o["path"];
        if (path.rfind(c.root + "/", 0) != 0) continue;
        ++parts;
        if (!blocker) blocker = &o;
        EXPECT_GT(o["canvasOrder"].get<int>(), (*hud)["canvasOrder"].get<int>()) << path << " under the HUD";
        if (!o.contains("textBounds")) continue;
        EXPECT_TRUE(TextFitsItsRect(o))
            << path << " " << o["text"] << " spills out of its rectangle";
    }
    ASSERT_NE(blocker, nullptr) << "the screen is not drawn";
    EXPECT_EQ((*blocker)["path"], c.root + "/Blocker");
    EXPECT_EQ((*blocker)["rect"], Json::array({0.0, 0.0, 540.0, 960.0}));
    EXPECT_GT(parts, 10);
    for (const auto& text : c.texts) {
        EXPECT_NE(FindObject(shot.layout,
                             [&](const Json& o) {
                                 return o["path"].get<std::string>().rfind(c.root, 0) == 0 && Shows(o, text);
                             }),
                  nullptr)
            << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FrontEndApp, ResultScreenShot,
    ::testing::Values(
        ResultScreenRow{"victory:5", "CanvasRoot/Screens/VictoryScreen", {"LEVEL 5 COMPLETED", "sec)", "TAP TO CONTINUE", "OK"}},
        ResultScreenRow{"defeat", "CanvasRoot/Screens/LooseScreen", {"DEFEAT", "LEVEL UP YOUR HEROES", "GO", "TRY AGAIN"}},
        ResultScreenRow{"low-energy", "CanvasRoot/Screens/LowEnergyScreen",
                        {"OUT OF ENERGY", "+50", "WATCH AD", "NO, THANKS"}}));

TEST_F(FrontEndAppTest, TheCharacterWindowShowsTheKnightOverABlockerWithEveryTextOnItsPanel) {
    Shot shot = Screenshot(data.Path(), "character", 6500, {"--accept-privacy", "--open-screen", "character:knight"});
    SKIP_WITHOUT_VIDEO(shot.run);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    ASSERT_FALSE(shot.layout.is_null());
    EXPECT_EQ(apps_test::Joined(apps_test::CheckScreenshot(shot.png)), "");
    const std::string root = "CanvasRoot/Screens/CharacterInfoModal";
    auto find = [&](const std::string& path) {
        return FindObject(shot.layout, [&](const Json& o) { return o["path"] == path; });
    };
    auto textAt = [&](const std::string& path) {
        const Json* o = find(root + "/" + path);
        return o && o->contains("text") ? (*o)["text"].get<std::string>() : std::string("<none>");
    };
    EXPECT_EQ(textAt("Panel/Header/Name"), "Knight");
    EXPECT_EQ(textAt("Panel/Header/Level"), "Level 1");
    EXPECT_EQ(textAt("Panel/Tabs/LevelTabButton/Text"), "LEVEL");
    EXPECT_EQ(textAt("Panel/Tabs/TierTabButton/Text"), "TIER");
    EXPECT_EQ(textAt("Panel/Stats/LevelTab/Damage/Label"), "DAMAGE");
    EXPECT_EQ(textAt("Panel/Abilities/Title"), "ABILITIES");

    // The blocker covers the window; every text of the window is on its panel, inside its own
    // rectangle, and the panel fits the window.
    const Json* blocker = find(root + "/Blocker");
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ((*blocker)["rect"], Json::array({0.0, 0.0, 540.0, 960.0}));
    const Json* panel = find(root + "/Panel");
    ASSERT_NE(panel, nullptr);
    const Box panelBox = ToBox((*panel)["rect"]);
    EXPECT_TRUE(panelBox.x >= 0 && panelBox.y >= 0 && panelBox.x + panelBox.width <= 540 &&
                panelBox.y + panelBox.height <= 960);
    int texts = 0;
    for (const auto& o : shot.layout["objects"]) {
        const std::string path = o["path"];
        if (path.rfind(root + "/", 0) != 0 || !o.contains("text")) continue;
        ++texts;
        const Box r = ToBox(o["rect"]);
        EXPECT_TRUE(panelBox.Contains(r.x, r.y) && panelBox.Contains(r.x + r.width - 1, r.y + r.height - 1))
            << path << " is off the panel";
        if (!o.contains("textBounds")) continue;
        EXPECT_TRUE(TextFitsItsRect(o))
            << path << " " << o["text"] << " spills out of its rectangle";
    }
    EXPECT_GE(texts, 10);

    // Drawn: the name stands out from the panel, and the live level-up button is green.
    Picture picture(shot.png);
    const Json* name = find(root + "/Panel/Header/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_GE(picture.Count(ToBox((*name)["rect"]), [](int, int, Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 80);
    const Json* button = find(root + "/Panel/Stats/LevelTab/LevelUpButton");
    ASSERT_NE(button, nullptr);
    const Rgb mean = picture.Mean(ToBox((*button)["rect"]));
    EXPECT_GT(mean.g, mean.r + 30) << "the affordable level-up is not drawn green";
}

TEST_F(FrontEndAppTest, APassiveAbilitysDescriptionOpensToTheLeftOfItsSlotInsideTheWindow) {
    Shot shot = Screenshot(data.Path(), "ability", 6500, {"--accept-privacy", "--open-screen", "ability:knight:4"});
    SKIP_WITHOUT_VIDEO(shot.run);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    ASSERT_FALSE(shot.layout.is_null());
    EXPECT_EQ(apps_test::Joined(apps_test::CheckScreenshot(shot.png)), "");
    auto find = [&](const std::string& path) {
        return FindObject(shot.layout, [&](const Json& o) { return o["path"] == path; });
    };
    const std::string box = "CanvasRoot/Screens/CharacterAbilityInfoModal/AbilityBoxPassive";
    const Json* boxObject = find(box);
    const Json* slot = find("CanvasRoot/Screens/CharacterInfoModal/Panel/Abilities/Slot4");
    ASSERT_NE(boxObject, nullptr);
    ASSERT_NE(slot, nullptr);
    const Box b = ToBox((*boxObject)["rect"]);
    const Box s = ToBox((*slot)["rect"]);
    EXPECT_EQ(b.x + b.width, s.x) << "the box ends where the slot begins";
    EXPECT_GE(b.x, 0);
    EXPECT_LE(b.y + b.height, 960);
    const Json* name = find(box + "/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ((*name)["text"], "BULWARK");
    const Json* tier = find(box + "/TierAvailability");
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ((*tier)["text"], "Available in TIER 4");
    Picture picture(shot.png);
    EXPECT_GE(picture.Count(ToBox((*name)["rect"]), [](int, int, Rgb c) { return c.r > 200 && c.g > 160 && c.b < 140; }), 40)
        << "the name is not drawn in gold";
}

// The settings as a new installation stores them, a stored choice kept at the next launch, and
// the settings screen opened straight over the battle showing that choice.
TEST_F(FrontEndAppTest, SettingsStartAtTheirDefaultsKeepAStoredChoiceAndTheScreenShowsIt) {
    const std::string key = "SETTINGS/FLAGS";
    const Json defaults = ReadConfig("game_config.json")["settingsConfig"];
    auto headless = [&](const fs::path& dir) {
        return ChildProcess({REELBOUND_EXECUTABLE, "--headless", "--fast", "--data-dir", dir.string(), "--status-url",
                             server.Url("/status.txt"), "--sdk-origin", SdkOrigin(), "--accept-privacy",
                             "--quit-after-start"},
                            ChildEnvironment())
            .Wait(std::chrono::seconds(60));
    };
    ProcessResult fresh = headless(data.Path());
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    const Json stored = Json::parse(engine::storage::SqlitePreferences(data.Path()).GetString(key));
    EXPECT_EQ(stored, Json({{"VIBRATION", defaults["vibrationStatus"]},
                            {"MUSIC", defaults["audioStatus"]},
                            {"SFX", defaults["sfxStatus"]}}))
        << stored.dump();

    test_support::TempDir chosen;
    const std::string choice = R"({"VIBRATION":false,"MUSIC":false,"SFX":true})";
    {
        engine::storage::SqlitePreferences prefs(chosen.Path());
        prefs.SetString(key, choice);
        prefs.Save();
    }
    ProcessResult again = headless(chosen.Path());
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(engine::storage::SqlitePreferences(chosen.Path()).GetString(key), choice);

    Shot shot = Screenshot(chosen.Path(), "settings", 6500, {"--accept-privacy", "--open-screen", "settings"});
    SKIP_WITHOUT_VIDEO(shot.run);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    ASSERT_FALSE(shot.layout.is_null());
    const std::string panel = "CanvasRoot/Screens/SettingsScreen/Panel/";
    auto find = [&](const std::string& path) {
        return FindObject(shot.layout, [&](const Json& o) { return o["path"] == panel + path; });
    };
    auto textAt = [&](const std::string& path) {
        const Json* o = find(path);
        return o && o->contains("text") ? (*o)["text"].get<std::string>() : std::string("<none>");
    };
    EXPECT_EQ(textAt("Music/Label"), "MUSIC");
    EXPECT_EQ(textAt("Music/State"), "OFF");
    EXPECT_EQ(textAt("Vibration/Label"), "VIBRATION");
    EXPECT_EQ(textAt("Vibration/State"), "OFF");
    EXPECT_EQ(textAt("Sound/Label"), "SOUND");
    EXPECT_EQ(textAt("Sound/State"), "ON");
    EXPECT_EQ(textAt("PrivacyPolicy/Label"), "PRIVACY POLICY");
    EXPECT_EQ(textAt("TermsOfUse/Label"), "TERMS OF USE");

    // Above the HUD, the panel on the screen, and no text spilling out of its rectangle.
    const Json* blocker = FindObject(shot.layout, [](const Json& o) {
        return o["path"] == "CanvasRoot/Screens/SettingsScreen/Blocker";
    });
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(ToBox((*blocker)["rect"]).width, 540);
    EXPECT_EQ((*blocker)["canvasOrder"], 30);
    const Json* box = FindObject(shot.layout, [](const Json& o) {
        return o["path"] == "CanvasRoot/Screens/SettingsScreen/Panel";
    });
    ASSERT_NE(box, nullptr);
    const Box panelBox = ToBox((*box)["rect"]);
    EXPECT_TRUE(panelBox.x >= 0 && panelBox.y >= 0 && panelBox.x + panelBox.width <= 540 &&
                panelBox.y + panelBox.height <= 960);
    for (const auto& o : shot.layout["objects"]) {
        if (!o.contains("textBounds") || o["path"].get<std::string>().rfind(panel, 0) != 0) continue;
        EXPECT_TRUE(TextFitsItsRect(o))
            << o["path"] << " " << o["text"] << " spills out of its rectangle";
    }

    // Drawn: a switch stands out from the panel around it.
    Picture picture(shot.png);
    const Box music = ToBox((*find("Music"))["rect"]);
    const Rgb around = picture.Mean({panelBox.x + 8, music.y - 14, 16, 10});
    EXPECT_GT(picture.Mean({music.x + 80, music.y + 8, 60, 20}).Distance(around), 40) << "no switch drawn";
}

// The team picture in the window: after Use on a bench card, a tap where the middle character
// stands in the picture puts the chosen character in the first slot of the active team.
TEST_F(FrontEndAppTest, ATapOnTheTeamPictureSlotPutsTheChosenCharacterThere) {
    const std::string screen = "CanvasRoot/Screens/TeamScreen/";
    auto write = [&](const std::string& name, const std::vector<std::string>& lines) {
        std::ofstream file(shots / name);
        for (const auto& line : lines) file << line << "\n";
        return (shots / name).string();
    };
    auto rectOf = [&](const Json& layout, const std::string& tail) -> std::optional<Box> {
        const Json* o = FindObject(layout, [&](const Json& j) {
            const std::string path = j["path"];
            return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
        });
        if (o == nullptr) return std::nullopt;
        return ToBox((*o)["rect"]);
    };
    // Where the card, its Use button (shown once it is selected) and the picture are.
    test_support::TempDir first;
    const Shot before = Screenshot(first.Path(), "team_before", 6000,
                                   {"--accept-privacy", "--open-screen", "team", "--input",
                                    write("team_select.jsonl", {R"({"at_ms":5000,"click":[456,520]})"})});
    SKIP_WITHOUT_VIDEO(before.run);
    ASSERT_EQ(before.run.exitCode, 0) << before.run.err;
    const auto picture = rectOf(before.layout, "TeamPreviewImage");
    const auto card = rectOf(before.layout, "Cards/Content/Assassin");
    const auto use = rectOf(before.layout, "Assassin/Selection/Use");
    ASSERT_TRUE(picture && card && use);
    ASSERT_TRUE(card->Contains(456, 520));

    // The middle of the formation stands at the picture's centre, a little below it.
    const int tapX = picture->x + picture->width / 2, tapY = picture->y + picture->height * 55 / 100;
    const std::string tap = "{\"at_ms\":6000,\"click\":[" + std::to_string(tapX) + "," + std::to_string(tapY) + "]}";
    const std::string press = "{\"at_ms\":5500,\"click\":[" + std::to_string(use->CenterX()) + "," +
                              std::to_string(use->CenterY()) + "]}";
    const Shot after = Screenshot(data.Path(), "team_after", 7500,
                                  {"--accept-privacy", "--open-screen", "team", "--input",
                                   write("team_use.jsonl", {R"({"at_ms":5000,"click":[456,520]})", press, tap})});
    ASSERT_EQ(after.run.exitCode, 0) << after.run.err;
    const Json stored = Json::parse(engine::storage::SqlitePreferences(data.Path()).GetString("PlayerUnitsData"));
    ASSERT_EQ(stored.size(), 2u) << stored.dump();
    const Json active = Json::parse(stored[1].get<std::string>());
    ASSERT_FALSE(active.empty());
    EXPECT_EQ(active[0]["_id"], "Assassin") << active.dump();
}

// Every screen --open-screen opens, over the battle in a real window: the screenshot is taken and
// its layout has the screen as the last of "CanvasRoot/Screens", above the battle screen (a
// tab's screen in its place); how each screen looks is its own tests' business.
struct OpenScreenRow {
    const char* request;
    const char* shows;  // a text the screen shows, when it has one every build of it keeps
    bool isTab = false;  // a tab's screen takes the battle's place instead of covering it
};

void PrintTo(const OpenScreenRow& row, std::ostream* os) { *os << row.request; }

class OpenScreenShot : public FrontEndAppTest, public ::testing::WithParamInterface<OpenScreenRow> {};

TEST_P(OpenScreenShot, IsOnTopOfTheBattleInItsScreenshot) {
    const OpenScreenRow& row = GetParam();
    std::string name = std::string("open-") + row.request;
    std::replace(name.begin(), name.end(), ':', '-');
    Shot shot = Screenshot(data.Path(), name, 5000, {"--accept-privacy", "--open-screen", row.request});
    SKIP_WITHOUT_VIDEO(shot.run);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    Picture picture(shot.png);
    EXPECT_EQ(picture.Width(), 540);
    EXPECT_EQ(picture.Height(), 960);
    EXPECT_GT(picture.DistinctColours(), 100u) << "a blank screenshot";

    const std::string screens = "CanvasRoot/Screens/";
    std::vector<std::string> children;
    for (const auto& o : shot.layout["objects"]) {
        const std::string path = o["path"];
        if (path.rfind(screens, 0) == 0 && path.find('/', screens.size()) == std::string::npos) children.push_back(path);
    }
    if (row.isTab) {
        ASSERT_EQ(children.size(), 1u) << "the tab's screen alone";
        EXPECT_NE(children.back(), screens + "BattleScreen");
    } else {
        ASSERT_GE(children.size(), 2u) << "the battle screen and the opened one";
        EXPECT_NE(std::find(children.begin(), children.end(), screens + "BattleScreen"), children.end());
        EXPECT_NE(children.back(), screens + "BattleScreen") << "the opened screen is drawn last";
    }
    if (row.shows) {
        EXPECT_NE(FindObject(shot.layout, [&](const Json& o) { return Shows(o, row.shows); }), nullptr) << row.shows;
    }
}

INSTANTIATE_TEST_SUITE_P(FrontEndApp, OpenScreenShot,
                         ::testing::Values(OpenScreenRow{"team", nullptr, true}, OpenScreenRow{"character:Knight", nullptr},
                                           OpenScreenRow{"ability:Knight:0", nullptr},
                                           OpenScreenRow{"victory:5", "LEVEL 5 COMPLETED"},
                                           OpenScreenRow{"defeat", nullptr}, OpenScreenRow{"low-energy", nullptr},
                                           OpenScreenRow{"settings", "SETTINGS"}),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.request; *c && *c != ':'; ++c)
                                 if (*c != '-') name += *c;
                             return name;
                         });

// A modal over the battle: the picture passes the screenshot check, and the menu under the
// modal's backdrop is listed as covered, not as clickable.
TEST_F(FrontEndAppTest, AModalLeavesNothingClickableUnderItsBackdrop) {
    Shot shot = Screenshot(data.Path(), "modal", 6000, {"--accept-privacy", "--open-screen", "defeat"});
    SKIP_WITHOUT_VIDEO(shot.run);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    EXPECT_EQ(apps_test::Joined(apps_test::CheckScreenshot(shot.png)), "");
    const Json* tab = FindObject(shot.layout, [](const Json& o) {
        return o["path"].get<std::string>().starts_with("CanvasRoot/Hud/TabBar/") && o.value("covered", false);
    });
    EXPECT_NE(tab, nullptr);
    EXPECT_NE(FindObject(shot.layout, [](const Json& o) { return o.value("blocker", false); }), nullptr);
}

// The team tab opened directly: the preview picture above a grid of the shipped roster's cards,
// each inside the grid and above the tab bar, the element strip and auto-fill between, every text
// inside its rectangle, and the cards drawn.
TEST_F(FrontEndAppTest, TheTeamScreenShowsThePreviewAndACardPerCharacterAboveTheTabs) {
    Shot shot = Screenshot(data.Path(), "team", 7000, {"--accept-privacy", "--open-screen", "team"});
    SKIP_WITHOUT_VIDEO(shot.run);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.err;
    ASSERT_FALSE(shot.layout.is_null());
    auto find = [&](const std::string& path) {
        return FindObject(shot.layout, [&](const Json& o) { return o["path"] == path; });
    };
    const std::string screen = "CanvasRoot/Screens/TeamScreen";
    const Json* grid = find(screen + "/Cards");
    const Json* bar = find("CanvasRoot/Hud/TabBar");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(find(screen + "/Preview/Picture/TeamPreviewImage"), nullptr);
    ASSERT_NE(find(screen + "/AutoFill/Label"), nullptr);
    const Box gridBox = ToBox((*grid)["rect"]);
    EXPECT_LE(gridBox.y + gridBox.height, ToBox((*bar)["rect"]).y);

    const std::string content = screen + "/Cards/Content/";
    std::vector<Box> cards;
    for (const auto& o : shot.layout["objects"]) {
        const std::string path = o["path"];
        if (path.rfind(content, 0) != 0 || path.find('/', content.size()) != std::string::npos) continue;
        cards.push_back(ToBox(o["rect"]));
        EXPECT_TRUE(gridBox.Contains(cards.back().x, cards.back().y)) << path;
    }
    EXPECT_GE(cards.size(), 4u);
    int badges = 0;
    for (const auto& o : shot.layout["objects"]) {
        const std::string path = o["path"];
        badges += path.rfind(screen + "/Elements/", 0) == 0 && path.find("/Count") != std::string::npos;
    }
    EXPECT_GE(badges, 1);

    for (const auto& o : shot.layout["objects"]) {
        if (!o.contains("textBounds") || o.value("alpha", 1.0) < 0.01) continue;
        EXPECT_TRUE(TextFitsItsRect(o))
            << o["path"] << " " << o["text"] << " spills out of its rectangle";
    }

    Picture picture(shot.png);
    ASSERT_FALSE(cards.empty());
    const Box first = cards.front();
    const Rgb mean = picture.Mean(first);
    EXPECT_GT(picture.Count(first, [&](int, int, Rgb c) { return c.Distance(mean) > 60; }), first.width * first.height / 20)
        << "the first card is not drawn";
}
