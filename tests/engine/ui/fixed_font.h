#pragma once
#include "engine/ui/text_layout.h"

namespace engine::ui::testing {

// Every character is half the font size wide (bold: 0.6), so expected boxes are easy to write.
class FixedFont final : public IFontMetrics {
public:
    int measured = 0;
    float MeasureWidth(std::string_view utf8, const TextStyle& style) override {
        ++measured;
        std::size_t chars = 0;
        for (std::size_t i = 0; i < utf8.size(); i += Utf8SequenceLength(static_cast<unsigned char>(utf8[i]))) ++chars;
        return static_cast<float>(chars) * style.size * (style.bold ? 0.6f : 0.5f);
    }
    FontLineMetrics LineMetrics(const TextStyle& style) override {
        return {style.size * 0.8f, style.size * 0.2f, style.size * 1.2f};
    }
};

}  // namespace engine::ui::testing
