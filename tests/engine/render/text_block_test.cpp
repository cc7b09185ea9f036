#include "engine/render/text_block.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/null_render_device.h"
#include "fixed_font_backend.h"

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
    TextEngine engine(std::make_unique<testing::FixedFontBackend>());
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

}  // namespace
}  // namespace engine::render
