/*
 * Message wording kept as compile-time string views, which lets fmt match a text's {} against its
 * arguments while compiling. The definitions are inline, so files including this header share
 * them.
 */
#pragma once
#include <string_view>

// Every log text the render code writes, in one place. Texts with {} take fmt arguments.
namespace engine::render::log_texts {

inline constexpr std::string_view kScreenshotWithoutPixels =
    "Cannot take a screenshot: this renderer has no pixels to read";
// Arguments fill the {} in order: "a.png" then "disk full" gives "Cannot write screenshot a.png:
// disk full".
inline constexpr std::string_view kCannotWriteScreenshot = "Cannot write screenshot {}: {}";
inline constexpr std::string_view kScreenshotSaved = "Screenshot saved to {}";
inline constexpr std::string_view kCannotStartFonts = "Cannot start the font renderer: {}";
inline constexpr std::string_view kCannotOpenFont = "Cannot open font {}: {}";
inline constexpr std::string_view kCannotCreateTexture = "Cannot create a texture: {}";
inline constexpr std::string_view kCannotCreateRenderTarget = "Cannot create a render target: {}";
inline constexpr std::string_view kCannotReadFramePixels = "Cannot read the frame's pixels: {}";
inline constexpr std::string_view kCannotLoadImage = "Cannot load image {}: {}";

}  // namespace engine::render::log_texts
