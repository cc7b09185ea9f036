#pragma once
#include <filesystem>
#include <string>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/geometry.h"

namespace engine::scene {
class World;
}
namespace engine::render {
class UiPass;
}

namespace game::shell {

// What a screenshot shows, in its pixels, as JSON text: every active interface object's drawn
// rectangle with its canvas order and group alpha, texts as plain text with the box their
// laid-out text covers, link boxes with their identifiers, and which objects are buttons. Tools
// and tests find things by path instead of guessing positions. With the frame's interface pass it
// also tells what a press could reach: "clickable" for what the keyboard focus and the pointer
// can use now, "covered" for what lies under a window-filling backdrop, and "blocker" for such a
// backdrop itself.
std::string DescribeInterface(engine::scene::World& world, const engine::ui::CanvasScaler& scaler,
                              engine::ui::Vec2 shotSize, const engine::render::UiPass* ui = nullptr);

// "shot.png" -> "shot.layout.json".
std::filesystem::path LayoutFileFor(std::filesystem::path screenshot);

// "shot.png" -> "shot.preferences.sqlite3": the store as saved when a mid-run screenshot was taken.
std::filesystem::path CheckpointStoreFor(std::filesystem::path screenshot);

// Writes the description next to the screenshot; false (and an error in the log) when it cannot.
bool WriteScreenshotLayout(engine::scene::World& world, const engine::ui::CanvasScaler& scaler,
                           engine::ui::Vec2 shotSize, const std::filesystem::path& screenshot,
                           const engine::render::UiPass* ui = nullptr);

}  // namespace game::shell
