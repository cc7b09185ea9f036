/*
 * Feeds small hand-written layouts to CheckLayout and compares all reported problems, joined into
 * one text, with the exact text expected; an empty one means the layout passes. No picture is
 * read, so the size and colour rules are not exercised here.
 */
#include "screenshot_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = nlohmann::json;

// extra is merged last, so its keys replace the defaults: {"alpha", 0.0} turns the visible Title
// into a hidden one.
Json Object(const std::string& path, Json rect, int order, Json extra = Json::object()) {
    Json o{{"path", path}, {"rect", std::move(rect)}, {"canvasOrder", order}, {"alpha", 1.0}};
    o.update(extra);
    return o;
}

// The layout rules, each on the smallest layout that breaks it.
TEST(ScreenshotCheck, NamesSpilledTextsAndWhatIsClickableUnderTheTopBackdrop) {
    const Json window = Json::array({0, 0, 540, 960});
    const Json tab = Object("CanvasRoot/Hud/TabBar/Team", {10, 850, 100, 100}, 20, {{"clickable", true}});
    // Order 30 lies above the tab's 20, which puts the tab beneath it; the Ok button, also at 30,
    // stays allowed.
    const Json backdrop = Object("CanvasRoot/Screens/Victory/Background", window, 30, {{"blocker", true}});
    const Json ok = Object("CanvasRoot/Screens/Victory/Ok", {200, 700, 140, 60}, 30, {{"clickable", true}});
    struct Case {
        const char* name;
        Json objects;
        std::string problems;
    };
    // In TextSpills the text runs from x = -20 to 120 in a rectangle from 0 to 100, beyond the
    // slack of 2 on both sides.
    const Case cases[] = {
        {"ModalAlone", Json::array({Object("CanvasRoot/Hud/TabBar/Team", {10, 850, 100, 100}, 20, {{"covered", true}}),
                                    backdrop, ok}),
         ""},
        {"MenuStillClickable", Json::array({tab, backdrop, ok}),
         "CanvasRoot/Hud/TabBar/Team is clickable under the backdrop CanvasRoot/Screens/Victory/Background"},
        {"NoBackdropNoLayers", Json::array({tab, ok}), ""},
        {"TextSpills",
         Json::array({Object("Title", {0, 0, 100, 40}, 10,
                             {{"text", "LEVEL 5 COMPLETED"}, {"textBounds", Json::array({-20, 5, 140, 30})}})}),
         "the text of Title (\"LEVEL 5 COMPLETED\") spills out of its rectangle"},
        {"HiddenTextIsNotLookedAt",
         Json::array({Object("Title", {0, 0, 100, 40}, 10,
                             {{"alpha", 0.0}, {"text", "x"}, {"textBounds", Json::array({-20, 5, 140, 30})}})}),
         ""},
    };
    for (const Case& c : cases) {
        const Json layout{{"size", {540, 960}}, {"objects", c.objects}};
        EXPECT_EQ(apps_test::Joined(apps_test::CheckLayout(layout)), c.problems) << c.name;
    }
}

}  // namespace
