// The game played as a player plays it: the real program in a real window (an X server of its own
// through xvfb-run), from a fresh data folder, with nothing but timed clicks, keys and a window
// close. Screenshot lines in the script save, without stopping the run, the picture, its layout
// and a copy of the store at that frame; the store is read with Python's sqlite3 module, never our
// own reader, and after the regular quit the data folder's own file is read the same way.
//
// Every click aims at a point the test names, and the screenshot taken just before it must show
// the named button there: a button that moves or goes away fails here by name, not as a run that
// wanders off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "screenshot_check.h"
#include "support/loopback_sockets.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using apps_test::ChildProcess;
using apps_test::ProcessResult;
using Json = nlohmann::json;

// Virtual frames of 100 ms: a tenth of the frames drawn at 60 Hz for the same game time, so the
// sanitized build plays level 1 in well under a minute.
constexpr const char* kFrameMs = "100";
constexpr const char* kSeed = "7";

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool Contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    double Right() const { return x + w; }
};

// One screenshot's layout file, searched by path and text.
class Layout {
public:
    explicit Layout(const fs::path& png) {
        fs::path file = png;
        file.replace_extension(".layout.json");
        std::ifstream in(file);
        if (in) _json = Json::parse(in, nullptr, false);
        if (_json.is_discarded() || !_json.contains("objects")) _json = Json{{"objects", Json::array()}};
    }

    std::vector<const Json*> All(const std::string& path) const {
        std::vector<const Json*> found;
        for (const auto& o : _json["objects"])
            if (o.value("path", std::string()) == path && o.value("alpha", 1.0) > 0.01) found.push_back(&o);
        return found;
    }
    bool Has(const std::string& path) const { return !All(path).empty(); }
    std::vector<std::string> Texts(const std::string& path) const {
        std::vector<std::string> texts;
        for (const Json* o : All(path)) texts.push_back(o->value("text", std::string()));
        return texts;
    }
    std::string Text(const std::string& path) const {
        const auto texts = Texts(path);
        return texts.empty() ? "<none>" : texts.front();
    }
    bool HasText(const std::string& path, const std::string& text) const {
        for (const auto& t : Texts(path))
            if (t == text) return true;
        return false;
    }
    static Rect RectOf(const Json& o) {
        const auto& r = o["rect"];
        return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
    }
    // Whether a clickable object at this path covers the point.
    bool ClickableAt(const std::string& path, double x, double y) const {
        for (const Json* o : All(path))
            if (o->value("clickable", false) && RectOf(*o).Contains(x, y)) return true;
        return false;
    }
    // The units' bars (bar_player / bar_enemy), each as "Name L<level> <filled share>", sorted:
    // the same team at the same health reads the same wherever it stands.
    std::vector<std::string> Units(const std::string& kind) const {
        const std::string bars = "CanvasRoot/ProgressBarServiceView/" + kind;
        auto inside = [&](const std::string& path, const Rect& bar) -> const Json* {
            for (const Json* o : All(path)) {
                const Rect r = RectOf(*o);
                if (bar.Contains(r.x + 0.5, r.y + 0.5)) return o;
            }
            return nullptr;
        };
        std::vector<std::string> units;
        for (const Json* bar : All(bars)) {
            const Rect at = RectOf(*bar);
            const Json* name = inside(bars + "/Name", at);
            const Json* level = inside(bars + "/Level/Text", at);
            const Json* track = inside(bars + "/Bar", at);
            const Json* fill = inside(bars + "/Bar/Fill", at);
            const double share = track && fill ? RectOf(*fill).w / RectOf(*track).w : -1;
            char shareText[16];
            std::snprintf(shareText, sizeof shareText, "%.2f", share);
            units.push_back((name ? name->value("text", std::string()) : "?") + " L" +
                            (level ? level->value("text", std::string()) : "?") + " " + shareText);
        }
        std::sort(units.begin(), units.end());
        return units;
    }

private:
    Json _json;
};

// The store's rows as a JSON object, read by Python's sqlite3 module; values that are JSON text
// (the game's records) come back parsed.
Json ReadStore(const fs::path& file) {
    const char* program =
        "import json, sqlite3, sys\n"
        "db = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True)\n"
        "rows = {}\n"
        "for key, value in db.execute('select key, value from prefs'):\n"
        "    if isinstance(value, str):\n"
        "        try: value = json.loads(value)\n"
        "        except ValueError: pass\n"
        "    rows[key] = value\n"
        "print(json.dumps(rows))\n";
    const ProcessResult read = ChildProcess({"python3", "-c", program, file.string()}).Wait();
    if (read.exitCode != 0) return Json{{"<unreadable>", read.err}};
    return Json::parse(read.out, nullptr, false);
}

// "PlayerUnitsData" holds one JSON text per team slot list; the first lists every owned unit.
int UnitLevel(const Json& store, const std::string& id) {
    if (!store.contains("PlayerUnitsData") || !store["PlayerUnitsData"].is_array()) return -1;
    for (const auto& text : store["PlayerUnitsData"]) {
        const Json units = Json::parse(text.get<std::string>(), nullptr, false);
        if (!units.is_array()) continue;
        for (const auto& unit : units)
            if (unit.value("_id", std::string()) == id) return unit.value("_level", -1);
    }
    return -1;
}

std::int64_t Soft(const Json& store) {
    return store.contains("Currencies") ? store["Currencies"].value("Soft", std::int64_t{-1}) : -1;
}

bool MusicOn(const Json& store) {
    return store.contains("SETTINGS/FLAGS") && store["SETTINGS/FLAGS"].value("MUSIC", true);
}

// A script built line by line; each click names the button the last screenshot must show there.
class Script {
public:
    explicit Script(fs::path shots) : _shots(std::move(shots)) {}

    fs::path Shot(long long atMs, const std::string& name) {
        const fs::path file = _shots / (name + ".png");
        Add(atMs, "\"screenshot\":" + Json(file.string()).dump());
        _lastShot = file;
        return file;
    }
    void Click(long long atMs, double x, double y, std::string button) {
        Add(atMs, "\"click\":[" + Num(x) + "," + Num(y) + "]");
        _aims.push_back({std::move(button), x, y, _lastShot});
    }
    void Hold(long long atMs, double x, double y, int ms, std::string button) {
        Add(atMs, "\"hold\":[" + Num(x) + "," + Num(y) + "],\"ms\":" + std::to_string(ms));
        _aims.push_back({std::move(button), x, y, _lastShot});
    }
    void Key(long long atMs, const std::string& key) { Add(atMs, "\"key\":\"" + key + "\""); }
    void Close(long long atMs) { Add(atMs, "\"close\":true"); }

    fs::path Write(const fs::path& file) const {
        std::ofstream(file) << _text;
        return file;
    }
    // Every click's point against the button in the screenshot before it.
    std::vector<std::string> MissedAims() const {
        std::vector<std::string> missed;
        for (const auto& aim : _aims) {
            if (aim.shot.empty()) continue;
            if (!Layout(aim.shot).ClickableAt(aim.button, aim.x, aim.y))
                missed.push_back(aim.shot.filename().string() + ": no clickable " + aim.button + " at " + Num(aim.x) +
                                 "," + Num(aim.y));
        }
        return missed;
    }

private:
    struct Aim {
        std::string button;
        double x, y;
        fs::path shot;
    };
    static std::string Num(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    void Add(long long atMs, const std::string& action) {
        _text += "{\"at_ms\":" + std::to_string(atMs) + "," + action + "}\n";
    }

    fs::path _shots;
    std::string _text;
    fs::path _lastShot;
    std::vector<Aim> _aims;
};

ProcessResult Launch(const fs::path& saves, const fs::path& script) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort());
    return ChildProcess({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", REELBOUND_EXECUTABLE, "--fast", "--frame-ms",
                         kFrameMs, "--seed", kSeed, "--data-dir", saves.string(), "--input", script.string(),
                         "--status-url", closed + "/", "--sdk-origin", closed, "--log-level", "warning"},
                        {{"SDL_AUDIODRIVER", "dummy"},
                         {"SDL_VIDEODRIVER", std::nullopt},
                         {"SDL_RENDER_DRIVER", std::nullopt},
                         // Xvfb's and Mesa's own allocations are no leaks of ours.
                         {"ASAN_OPTIONS", "detect_leaks=0"}})
        .Wait(std::chrono::seconds(280));
}

// The copy of the store a screenshot line writes beside its picture.
fs::path StoreAt(fs::path png) { return png.replace_extension(".preferences.sqlite3"); }

std::string Problems(const fs::path& png) { return apps_test::Joined(apps_test::CheckScreenshot(png)); }

const std::string kHud = "CanvasRoot/Hud/";
const std::string kPrivacy = "PrivacyNotice/Panel/";
const std::string kVictory = "CanvasRoot/Screens/VictoryScreen/Panel/";
const std::string kTeam = "CanvasRoot/Screens/TeamScreen/";
const std::string kInfo = "CanvasRoot/Screens/CharacterInfoModal/Panel/";
const std::string kSettings = "CanvasRoot/Screens/SettingsScreen/Panel/";
const std::string kMachine = "SlotMachineView/Machine/";
const std::string kTabs = "CanvasRoot/Hud/TabBar/Tabs/TabButton";
const std::string kDice = "CanvasRoot/Hud/TabBar/Tabs/SpinMenuButton/Dice";

TEST(PlayedRun, ANewPlayerWinsLevelOneUpgradesAHeroSilencesTheMusicAndComesBackToTheSameBattle) {
    if (apps_test::ChildProcess({"sh", "-c", "command -v xvfb-run && command -v python3"}).Wait().exitCode != 0)
        GTEST_SKIP() << "needs xvfb-run and python3";
    test_support::TempDir saves, files;
    // Kept for a person to look at when a check fails (or REELBOUND_PLAYED_RUN_SHOTS names a folder).
    const char* keep = std::getenv("REELBOUND_PLAYED_RUN_SHOTS");
    const fs::path shots = keep ? fs::path(keep) : files / "shots";
    fs::create_directories(shots);

    // --- The first launch, in game milliseconds. ---
    Script play(shots);
    const auto notice = play.Shot(2500, "01_privacy_notice");
    play.Click(2600, 270, 696, kPrivacy + "ExitButton");
    const auto loading = play.Shot(2800, "02_loading");
    for (long long at : {7000, 10000, 13000}) play.Key(at, "space");
    const auto battle = play.Shot(15900, "03_battle");
    // A long press on the dice in the tab bar's middle turns auto-spin on.
    play.Hold(16000, 270, 900, 800, kDice);
    const auto boss = play.Shot(78800, "04_boss_is_coming");
    const auto victory = play.Shot(108500, "05_victory");
    play.Click(108600, 270, 736, kVictory + "OkButton");
    const auto level2 = play.Shot(110400, "06_level_2");
    play.Click(110500, 410, 796, kMachine + "DisableAutoSpinButton");
    // The tabs wait for the last spin's results to play out.
    play.Shot(116500, "07_auto_spin_stopped");
    play.Click(117000, 166, 905, kTabs);
    const auto team = play.Shot(118500, "08_team_tab");
    play.Click(119000, 78, 544, kTeam + "Cards/Content/Knight");
    play.Shot(119500, "09_knight_selected");
    play.Click(120000, 48, 537, kTeam + "Cards/Content/Knight/Selection/Info");
    const auto info = play.Shot(121000, "10_knight_info");
    play.Click(121500, 270, 719, kInfo + "Stats/LevelTab/LevelUpButton");
    const auto levelled = play.Shot(122500, "11_knight_level_2");
    play.Click(123000, 490, 108, kInfo + "ExitButton");
    play.Shot(123600, "12_team_again");
    play.Click(124000, 248, 36, kHud + "TopBar/SettingsButton");
    const auto settings = play.Shot(125000, "13_settings");
    play.Click(125500, 270, 284, kSettings + "Music");
    const auto musicOff = play.Shot(126500, "14_music_off");
    play.Click(127000, 444, 168, kSettings + "Close");
    play.Shot(128000, "15_settings_closed");
    // Back to the battle by the tab bar's middle button.
    play.Click(128500, 270, 900, kTabs);
    const auto beforeQuit = play.Shot(130000, "16_before_quit");
    play.Close(130500);
    const ProcessResult first = Launch(saves.Path(), play.Write(files / "first.jsonl"));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(apps_test::Joined(play.MissedAims()), "");

    // 1. The notice, nothing saved yet but the launch; Accept takes it away.
    {
        const Layout l(notice);
        EXPECT_EQ(Problems(notice), "");
        EXPECT_TRUE(l.HasText(kPrivacy + "ExitButton/Label", "Accept"));
        EXPECT_TRUE(l.HasText(kPrivacy + "Title", "Before you play"));
        EXPECT_FALSE(l.Has(kHud + "TopBar/Coins/Value")) << "the game waits behind the notice";
        // Nothing played yet: the starting purse, the first level's first wave.
        const Json store = ReadStore(StoreAt(notice));
        EXPECT_EQ(store["Currencies"], (Json{{"Energy", 50}, {"Hard", 0}, {"Soft", 250}})) << store.dump();
        EXPECT_EQ(store["Gamepaly Progress"].value("Level", -1), 0) << store.dump();
        EXPECT_EQ(store["Gamepaly Progress"].value("Stage", -1), 1) << store.dump();
    }
    // 2. Loading, then the battle: heroes and enemies with their bars, the counters, reels, tabs.
    {
        EXPECT_EQ(Problems(loading), "");
        EXPECT_FALSE(Layout(loading).Has(kPrivacy + "ExitButton")) << "the notice went away";
        const Layout l(battle);
        EXPECT_EQ(Problems(battle), "");
        const auto heroes = l.Units("bar_player");
        ASSERT_EQ(heroes.size(), 3u) << apps_test::Joined(heroes);
        for (const auto& [hero, unit] : {std::pair{"Druid", heroes[0]}, {"Knight", heroes[1]}, {"Necromancer", heroes[2]}}) {
            EXPECT_EQ(unit.rfind(std::string(hero) + " L1 ", 0), 0u) << unit;
            EXPECT_GT(std::stod(unit.substr(unit.rfind(' '))), 0.0) << unit;
        }
        EXPECT_FALSE(l.Units("bar_enemy").empty()) << "enemies with their bars";
        EXPECT_NE(l.Text(kHud + "TopBar/Coins/Value"), "<none>");

        for (int row = 0; row < 3; ++row) EXPECT_TRUE(l.Has(kMachine + "Reels/Row" + std::to_string(row))) << row;
        EXPECT_EQ(l.Texts(kHud + "TabBar/Tabs/TabButton/Label"),
                  (std::vector<std::string>{"SHOP", "TEAM", "META", "GUILD"}));
        const Json store = ReadStore(StoreAt(battle));
        EXPECT_EQ(store.value("APP_SESSION/NUMBER", 0), 1) << store.dump();
        // Three spins by Space, each paid with energy (a reel may give some back).
        EXPECT_EQ(store["@ORVANE_SDK/EVENT_COUNTERS"].value("spin_", 0), 3) << store.dump();
        EXPECT_EQ(l.Text(kHud + "TopBar/Energy/Bar/Value"), std::to_string(store["Currencies"].value("Energy", -1)) + "/50");
        EXPECT_EQ(l.Text(kHud + "TopBar/Coins/Value"), std::to_string(Soft(store)));
    }
    // 3. Three spins by Space and auto-spin from the long press have paid energy; the boss comes.
    std::int64_t softAtVictory = 0;
    {
        const Layout l(boss);
        EXPECT_EQ(Problems(boss), "");
        EXPECT_TRUE(l.HasText("CanvasRoot/ToastsServiceView/toast_danger/Text", "BOSS IS COMING"));
        EXPECT_TRUE(l.HasText(kMachine + "DisableAutoSpinButton/Label", "STOP")) << "auto-spin is on";
        const Json store = ReadStore(StoreAt(boss));
        EXPECT_EQ(store["Gamepaly Progress"].value("Level", -1), 0) << store.dump();
        EXPECT_TRUE(store["Gamepaly Progress"].value("IsBossStage", false)) << store.dump();
        EXPECT_LT(store["Currencies"].value("Energy", 99), 50) << store.dump();
    }
    // 4. The boss beaten: the victory screen and its rewards; OK closes it on level 2.
    {
        const Layout l(victory);
        EXPECT_EQ(Problems(victory), "");
        EXPECT_TRUE(l.HasText(kVictory + "LevelCompleted", "LEVEL 1 COMPLETED"));
        EXPECT_TRUE(l.HasText(kVictory + "Title", "VICTORY!"));
        EXPECT_FALSE(l.Texts(kVictory + "Slots/RewardSlot/ItemRewardView/RewardText").empty());
        const Json store = ReadStore(StoreAt(victory));
        softAtVictory = Soft(store);
        EXPECT_EQ(Layout(victory).Text(kHud + "TopBar/Coins/Value"), std::to_string(softAtVictory));
        EXPECT_FALSE(Layout(level2).Has(kVictory + "OkButton")) << "OK closed the victory screen";
        EXPECT_EQ(Problems(level2), "");
        const Json after = ReadStore(StoreAt(level2));
        EXPECT_EQ(after["Gamepaly Progress"].value("Level", -1), 1) << after.dump();
    }
    // 5. The team, the Knight's info and a level-up paid in coins.
    {
        EXPECT_EQ(Problems(team), "");
        EXPECT_EQ(Layout(team).Text(kTeam + "Cards/Content/Knight/Level/Value"), "1");
        const Layout before(info), after(levelled);
        EXPECT_EQ(Problems(info), "");
        EXPECT_EQ(Problems(levelled), "");
        EXPECT_EQ(before.Text(kInfo + "Header/Name"), "Knight");
        EXPECT_EQ(before.Text(kInfo + "Header/Level"), "Level 1");
        EXPECT_EQ(after.Text(kInfo + "Header/Level"), "Level 2");
        const std::string cost = before.Text(kInfo + "Stats/LevelTab/LevelUpButton/CostEnabled");
        const Json was = ReadStore(StoreAt(info)), is = ReadStore(StoreAt(levelled));
        EXPECT_EQ(UnitLevel(was, "Knight"), 0) << was.dump();
        EXPECT_EQ(UnitLevel(is, "Knight"), 1) << is.dump();
        EXPECT_EQ(std::to_string(Soft(was) - Soft(is)), cost);
        EXPECT_EQ(after.Text(kHud + "TopBar/Coins/Value"), std::to_string(Soft(is)));
    }
    // 6. Settings: music off, on the screen and in the store.
    {
        EXPECT_EQ(Problems(settings), "");
        EXPECT_EQ(Problems(musicOff), "");
        EXPECT_EQ(Layout(settings).Text(kSettings + "Music/State"), "ON");
        EXPECT_EQ(Layout(musicOff).Text(kSettings + "Music/State"), "OFF");
        EXPECT_TRUE(MusicOn(ReadStore(StoreAt(settings))));
        EXPECT_FALSE(MusicOn(ReadStore(StoreAt(musicOff))));
    }
    // 7. Closed from the window: a regular quit that saved everything.
    const Layout last(beforeQuit);
    EXPECT_EQ(Problems(beforeQuit), "");
    const Json saved = ReadStore(saves / "preferences.sqlite3");
    EXPECT_FALSE(MusicOn(saved)) << saved.dump();
    EXPECT_EQ(UnitLevel(saved, "Knight"), 1) << saved.dump();
    EXPECT_TRUE(saved.contains("APP_SESSION/TIME_ON_QUIT")) << "the quit sequence ran: " << saved.dump();
    const Json progress = saved["Gamepaly Progress"];
    EXPECT_EQ(progress.value("Level", -1), 1) << saved.dump();
    EXPECT_NE(progress.value("LastEnemyTeamId", std::string()), "") << saved.dump();

    // --- The relaunch: the same battle, the upgraded Knight, the music still off. ---
    Script again(shots);
    const auto back = again.Shot(8000, "17_relaunch_battle");
    again.Click(8500, 248, 36, kHud + "TopBar/SettingsButton");
    const auto backSettings = again.Shot(9500, "18_relaunch_settings");
    again.Close(9600);
    const ProcessResult second = Launch(saves.Path(), again.Write(files / "second.jsonl"));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(apps_test::Joined(again.MissedAims()), "");
    {
        const Layout l(back);
        EXPECT_EQ(Problems(back), "");
        EXPECT_FALSE(l.Has(kPrivacy + "ExitButton")) << "the notice is not asked again";
        // The same enemies at the same health, and the heroes as they were, the Knight at level 2.
        EXPECT_EQ(l.Units("bar_enemy"), last.Units("bar_enemy"));
        EXPECT_FALSE(l.Units("bar_enemy").empty());
        EXPECT_EQ(l.Units("bar_player"), last.Units("bar_player"));
        const auto heroes = l.Units("bar_player");
        EXPECT_TRUE(std::any_of(heroes.begin(), heroes.end(), [](const std::string& u) { return u.rfind("Knight L2 ", 0) == 0; }))
            << apps_test::Joined(heroes);
        const auto saved = progress["PlayerUnitsHealthPointsModifiers"];
        EXPECT_EQ(saved.size(), heroes.size()) << progress.dump();
        const Json store = ReadStore(StoreAt(back));
        EXPECT_EQ(store["Gamepaly Progress"].value("LastEnemyTeamId", std::string()),
                  progress.value("LastEnemyTeamId", std::string("?")));
        EXPECT_EQ(store.value("APP_SESSION/NUMBER", 0), 2) << store.dump();
        EXPECT_EQ(Problems(backSettings), "");
        EXPECT_EQ(Layout(backSettings).Text(kSettings + "Music/State"), "OFF");
    }
    EXPECT_FALSE(MusicOn(ReadStore(saves / "preferences.sqlite3")));
}

}  // namespace
