#include "engine/render/text_block.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/render/null_render_device.h"

namespace engine::render {
namespace {

TextBlockSettings Settings(std::string text) {
    TextBlockSettings s;
    s.text = std::move(text);
    s.style.size = 24;
    s.layout.width = 300;
    return s;
}

TEST(TextBlock, UnchangedTextIsNeitherLaidOutNorRasterisedAgain) {
    TextEngine engine;
    NullRenderDevice device;
    TextBlock block;
    auto s = Settings("Hello <b>there</b>, <color=#ff0000>world</color>");
    for (int frame = 0; frame < 100; ++frame) {
        block.Layout(engine, s, 1);
        block.Draw(device, engine, {10, 10}, ui::Color::White());
    }
    EXPECT_EQ(engine.Stats().layouts, 1u);
    const auto textures = device.Stats().texturesCreated;
    EXPECT_EQ(textures, engine.Stats().rasterisedRuns);
    EXPECT_GT(textures, 0u);
    // A fade or a tint is no change to the text.
    block.Draw(device, engine, {10, 10}, ui::Color::White().WithAlpha(0.5f));
    EXPECT_EQ(device.Stats().texturesCreated, textures);
    // A new text is.
    s.text = "Changed";
    block.Layout(engine, s, 1);
    block.Draw(device, engine, {10, 10}, ui::Color::White());
    EXPECT_EQ(engine.Stats().layouts, 2u);
    EXPECT_GT(device.Stats().texturesCreated, textures);
    // So is a new pixel scale (a window made larger).
    block.Layout(engine, s, 2);
    EXPECT_EQ(engine.Stats().layouts, 3u);
}

TEST(TextBlock, RealFontsWrapAndFindLinks) {
    TextEngine engine;
    TextBlock block;
    auto s = Settings("Read the <link=pp><color=#00ff00>Privacy Policy</color></link> and the <link=tos>Terms of Use</link> now");
    const auto& layout = block.Layout(engine, s, 1);
    EXPECT_GT(layout.lines.size(), 1u);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, 300.5f);
    auto pp = layout.LinkBoxes(0);
    ASSERT_FALSE(pp.empty());
    ASSERT_NE(layout.LinkIdAt(pp[0].Center()), nullptr);
    EXPECT_EQ(*layout.LinkIdAt(pp[0].Center()), "pp");
    EXPECT_EQ(*layout.LinkIdAt(layout.LinkBoxes(1).back().Center()), "tos");
}

TEST(TextBlock, AMissingFontIsReportedAndDrawsNothing) {
    log::Capture capture;
    TextEngine engine(FontFiles{"/nonexistent/a.ttf", "/nonexistent/b.ttf", "/nonexistent/c.ttf", "/nonexistent/d.ttf"});
    NullRenderDevice device;
    TextBlock block;
    block.Layout(engine, Settings("anything"), 1);
    block.Draw(device, engine, {0, 0}, ui::Color::White());
    EXPECT_EQ(device.Stats().drawCalls, 0u);
    EXPECT_TRUE(capture.Contains(log::Level::Error, "Cannot open font"));
}

}  // namespace
}  // namespace engine::render
