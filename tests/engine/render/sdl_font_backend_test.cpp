/*
 * Lays out and draws text through a TextEngine backed by real SDL fonts. One test checks that
 * marked-up text wraps within its width and that its links can be found by position; the other
 * gives font paths that don't exist and expects an error in the log and no draw calls.
 */
#include "engine/render/sdl_font_backend.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log/log.h"
#include "engine/render/null_render_device.h"
#include "engine/render/text_block.h"

namespace engine::render {
namespace {

TextBlockSettings Settings(std::string text) {
    TextBlockSettings s;
    s.text = std::move(text);
    s.style.size = 24;
    s.layout.width = 300;
    return s;
}

TEST(TextBlock, RealFontsWrapAndFindLinks) {
    TextEngine engine(std::make_unique<SdlFontBackend>());
    TextBlock block;
    auto s = Settings("Read the <link=pp><color=#00ff00>Privacy Policy</color></link> and the <link=tos>Terms of Use</link> now");
    const auto& layout = block.Layout(engine, s, 1);
    EXPECT_GT(layout.lines.size(), 1u);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, 300.5f);
    auto pp = layout.LinkBoxes(0);
    ASSERT_FALSE(pp.empty());
    // LinkIdAt gives a pointer, so null is ruled out here before the next line dereferences it.
    ASSERT_NE(layout.LinkIdAt(pp[0].Center()), nullptr);
    EXPECT_EQ(*layout.LinkIdAt(pp[0].Center()), "pp");
    EXPECT_EQ(*layout.LinkIdAt(layout.LinkBoxes(1).back().Center()), "tos");
}

TEST(TextBlock, AMissingFontIsReportedAndDrawsNothing) {
    // Capturing starts before the backend exists, so the error is caught whether the fonts are
    // opened at construction or only at layout.
    log::Capture capture;
    TextEngine engine(std::make_unique<SdlFontBackend>(
        FontFiles{"/nonexistent/a.ttf", "/nonexistent/b.ttf", "/nonexistent/c.ttf", "/nonexistent/d.ttf"}));
    NullRenderDevice device;
    TextBlock block;
    block.Layout(engine, Settings("anything"), 1);
    block.Draw(device, engine, {0, 0}, ui::Color::White());
    EXPECT_EQ(device.Stats().drawCalls, 0u);
    EXPECT_TRUE(capture.Contains(log::Level::Error, "Cannot open font"));
}

}  // namespace
}  // namespace engine::render
