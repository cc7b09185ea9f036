#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// JSON as the tuning writes it: numbers that read back as the very floats they came from, and
// edits spliced into a designer's file without touching its layout.
namespace game::debug {

// The shortest decimal that reads back as `value` (0.6f is 0.6, not 0.60000002384).
nlohmann::ordered_json FloatJson(float value);

// `text` with the scalars under the pointers of `edits` replaced, everything else byte for byte
// as it was: `edits` mirrors the document's shape ({"battleConfig": {"comboDelay": 0.8}} replaces
// /battleConfig/comboDelay; arrays replace element by element). A number keeps the look of the
// one it replaces: a whole value stays "6" where the file wrote 6 and becomes "4.0" where it
// wrote 3.5. Throws std::runtime_error when the text is no JSON, or an edited path or its shape
// is not in it.
std::string PatchJsonText(std::string_view text, const nlohmann::ordered_json& edits);

}  // namespace game::debug
