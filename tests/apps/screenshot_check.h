#pragma once
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Checks a screenshot of the game and the layout file written beside it (F.png, F.layout.json)
// the way a person would look at a screen: the window's size, something drawn, every text inside
// its own rectangle, and nothing beneath a modal's backdrop still offered as clickable.
//
//   const auto problems = apps_test::CheckScreenshot(shot.png);
//   EXPECT_TRUE(problems.empty()) << apps_test::Joined(problems);
namespace apps_test {

struct ScreenshotExpectations {
    int width = 540;
    int height = 960;
    // Fewer distinct colours than this is a blank (or nearly blank) picture.
    std::size_t minColours = 64;
    // A text may overhang its rectangle by this many pixels (anti-aliasing, rounding).
    double textSlack = 2;
};

namespace screenshot_check_detail {

inline bool Inside(const nlohmann::json& inner, const nlohmann::json& outer, double slack) {
    const double ix = inner[0], iy = inner[1], iw = inner[2], ih = inner[3];
    const double ox = outer[0], oy = outer[1], ow = outer[2], oh = outer[3];
    return ix >= ox - slack && iy >= oy - slack && ix + iw <= ox + ow + slack && iy + ih <= oy + oh + slack;
}

inline bool Visible(const nlohmann::json& o) { return o.value("alpha", 1.0) > 0.01; }

}  // namespace screenshot_check_detail

// The layout's problems alone (a layout file read as JSON).
inline std::vector<std::string> CheckLayout(const nlohmann::json& layout, const ScreenshotExpectations& want = {}) {
    using namespace screenshot_check_detail;
    std::vector<std::string> problems;
    if (!layout.contains("objects")) return {"the layout lists no objects"};
    const auto& objects = layout["objects"];
    for (const auto& o : objects) {
        if (!Visible(o) || !o.contains("textBounds") || !o.contains("rect")) continue;
        if (!Inside(o["textBounds"], o["rect"], want.textSlack))
            problems.push_back("the text of " + o.value("path", std::string("?")) + " (\"" +
                               o.value("text", std::string()) + "\") spills out of its rectangle");
    }
    // The backdrop on top: the window-filling target of the highest canvas (the last one listed
    // among equals).
    const nlohmann::json* top = nullptr;
    for (const auto& o : objects) {
        if (!o.value("blocker", false) || !Visible(o)) continue;
        if (!top || o.value("canvasOrder", 0) >= top->value("canvasOrder", 0)) top = &o;
    }
    if (top) {
        const int order = top->value("canvasOrder", 0);
        for (const auto& o : objects) {
            if (!o.value("clickable", false) || o.value("canvasOrder", 0) >= order) continue;
            problems.push_back(o.value("path", std::string("?")) + " is clickable under the backdrop " +
                               top->value("path", std::string("?")));
        }
    }
    return problems;
}

// The picture's and its layout's problems; empty when the screenshot passes.
inline std::vector<std::string> CheckScreenshot(const std::filesystem::path& png,
                                                const ScreenshotExpectations& want = {}) {
    std::vector<std::string> problems;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {png.string() + ": cannot read the picture"};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return {png.string() + ": cannot convert the picture"};
    if (argb->w != want.width || argb->h != want.height)
        problems.push_back("the picture is " + std::to_string(argb->w) + "x" + std::to_string(argb->h) + ", not " +
                           std::to_string(want.width) + "x" + std::to_string(want.height));
    std::vector<std::uint32_t> colours;
    colours.reserve(static_cast<std::size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) colours.push_back(row[x] & 0xffffff);
    }
    SDL_FreeSurface(argb);
    std::sort(colours.begin(), colours.end());
    const auto distinct = static_cast<std::size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
    if (distinct < want.minColours)
        problems.push_back("the picture is blank (" + std::to_string(distinct) + " colours)");

    std::filesystem::path layoutFile = png;
    layoutFile.replace_extension(".layout.json");
    std::ifstream in(layoutFile);
    if (!in) {
        problems.push_back(layoutFile.string() + ": no layout file");
        return problems;
    }
    const nlohmann::json layout = nlohmann::json::parse(in, nullptr, false);
    if (layout.is_discarded()) {
        problems.push_back(layoutFile.string() + ": not JSON");
        return problems;
    }
    for (auto& p : CheckLayout(layout, want)) problems.push_back(std::move(p));
    return problems;
}

inline std::string Joined(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += (out.empty() ? "" : "\n") + p;
    return out;
}

}  // namespace apps_test
