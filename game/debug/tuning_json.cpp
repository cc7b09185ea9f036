/*
 * Replaces scalars inside a JSON text by byte offset, so the rest of the file keeps its layout.
 * One pass over the text records where each scalar begins and ends under its JSON pointer, a
 * second flattens the edits to the same kind of pointers, and the patch joins the two maps and
 * rewrites only the ranges whose value differs. Both passes must build pointers alike, with
 * escaped keys and decimal array indices, or the lookup misses.
 */
#include "game/debug/tuning_json.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace game::debug {

namespace {

using Json = nlohmann::ordered_json;

// A key as a JSON pointer writes it.
std::string Escape(const std::string& key) {
    // Works one character at a time, so the '~' of a "~1" just written is not escaped again. Key
    // "a/b" gives "a~1b" and cannot be taken for b nested in a.
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return escaped;
}

// Where every scalar of a JSON text stands, by its pointer ("/battleConfig/comboDelay").
class ScalarSpans {
public:
    explicit ScalarSpans(std::string_view text) : _text(text) {
        Value("");
        SkipSpace();
        if (_at != _text.size()) Fail("text after the document");
    }
    const std::map<std::string, std::pair<std::size_t, std::size_t>>& Spans() const { return _spans; }

private:
    [[noreturn]] void Fail(std::string_view problem) const {
        throw std::runtime_error(fmt::format("not JSON at offset {}: {}", _at, problem));
    }
    void SkipSpace() {
        while (_at < _text.size() && (_text[_at] == ' ' || _text[_at] == '\n' || _text[_at] == '\r' || _text[_at] == '\t'))
            ++_at;
    }
    void Expect(char c) {
        SkipSpace();
        if (_at >= _text.size() || _text[_at] != c) Fail(std::string("expected '") + c + "'");
        ++_at;
    }
    std::string String() {
        SkipSpace();
        // Kept before the opening quote, since the parse below needs the literal with both its
        // quotes.
        const std::size_t begin = _at;
        Expect('"');
        while (_at < _text.size() && _text[_at] != '"') _at += _text[_at] == '\\' ? 2 : 1;
        // A backslash skips two characters, so an escaped quote does not end the string. That skip
        // can step past the end of the text, which this check turns into an error.
        Expect('"');
        return Json::parse(_text.substr(begin, _at - begin)).get<std::string>();
    }
    // Recursive descent in which objects and arrays get no span of their own. An edit that puts a
    // scalar where the file has an object therefore finds nothing to replace.
    void Value(const std::string& pointer) {
        SkipSpace();
        if (_at >= _text.size()) Fail("unexpected end");
        if (_text[_at] == '{') {
            ++_at;
            SkipSpace();
            if (_at < _text.size() && _text[_at] == '}') {
                ++_at;
                return;
            }
            for (;;) {
                std::string key = String();
                Expect(':');
                Value(pointer + "/" + Escape(key));
                SkipSpace();
                if (_at < _text.size() && _text[_at] == ',') {
                    ++_at;
                    continue;
                }
                Expect('}');
                return;
            }
        }
        if (_text[_at] == '[') {
            ++_at;
            SkipSpace();
            if (_at < _text.size() && _text[_at] == ']') {
                ++_at;
                return;
            }
            for (int index = 0;; ++index) {
                Value(pointer + "/" + std::to_string(index));
                SkipSpace();
                if (_at < _text.size() && _text[_at] == ',') {
                    ++_at;
                    continue;
                }
                Expect(']');
                return;
            }
        }
        const std::size_t begin = _at;
        if (_text[_at] == '"') {
            String();
        } else {
            while (_at < _text.size() && std::string_view(",}] \n\r\t").find(_text[_at]) == std::string_view::npos) ++_at;
            // An empty run means a value is missing, as in [1,] or {"a":}.
            if (_at == begin) Fail("expected a value");
        }
        // A key that appears twice in one object keeps the span of its last occurrence.
        _spans[pointer] = {begin, _at};
    }
    std::string_view _text;
    std::size_t _at = 0;
    std::map<std::string, std::pair<std::size_t, std::size_t>> _spans;
};

std::string FormatLike(const Json& value, std::string_view old) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Whole floats are written out in full here: 7.0 becomes "7" over an old "6" but "7.0"
        // over "3.5".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
            const bool oldWasWhole = old.find_first_of(".eE") == std::string_view::npos;
            return oldWasWhole ? fmt::format("{:.0f}", d) : fmt::format("{:.1f}", d);
        }
        return fmt::format("{}", d);
    }
    return value.dump();
}

// The map points into the edits, which must outlive it. An empty object or array adds no leaf and
// so changes nothing.
void Collect(const Json& edits, const std::string& pointer, std::map<std::string, const Json*>& leaves) {
    if (edits.is_object()) {
        for (const auto& [key, value] : edits.items()) Collect(value, pointer + "/" + Escape(key), leaves);
    } else if (edits.is_array()) {
        for (std::size_t i = 0; i < edits.size(); ++i) Collect(edits[i], pointer + "/" + std::to_string(i), leaves);
    } else {
        leaves[pointer] = &edits;
    }
}

}  // namespace

// Goes through the float's shortest decimal text, because widening it straight to double would
// bring in the extra digits.
Json FloatJson(float value) { return Json(std::stod(fmt::format("{}", value))); }

std::string PatchJsonText(std::string_view text, const Json& edits) {
    const ScalarSpans scan(text);
    std::map<std::string, const Json*> leaves;
    Collect(edits, "", leaves);
    // Spliced from the end, so that the offsets before each splice still hold.
    std::map<std::size_t, std::pair<std::size_t, std::string>, std::greater<>> splices;
    for (const auto& [pointer, value] : leaves) {
        const auto at = scan.Spans().find(pointer);
        if (at == scan.Spans().end()) throw std::runtime_error("the file has no value at " + pointer);
        const auto [begin, end] = at->second;
        // Json compares integers and floats by value, so an edit of 6.0 over a written 6 counts as
        // unchanged.
        const std::string_view old = text.substr(begin, end - begin);
        // A value that did not change keeps its text, however the file wrote it.
        if (Json::parse(old) == *value) continue;
        splices[begin] = {end, FormatLike(*value, old)};
    }
    // Copied only once every pointer has been found, so a wrong path throws before any text is
    // patched.
    std::string patched(text);
    for (const auto& [begin, splice] : splices) patched.replace(begin, splice.first - begin, splice.second);
    return patched;
}

}  // namespace game::debug
