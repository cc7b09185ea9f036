/*
 * Turns JSON text into a tree and the tree into typed values, reporting bad input as a
 * ContentError that carries a path. LoadContentDocument hands a file's bytes to
 * ParseContentDocument, whose parser follows the path while the text is read. Once the tree
 * exists, JsonField carries the path instead: Find and Elements step down to children with longer
 * paths, and the As methods check a value's kind before converting it. A JsonField only points
 * into the tree, so the document must stay alive and unmoved while its fields are in use.
 */
#include "game/combat/content/json_field.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game::combat::content {
namespace {

// Words a value's type for "expected X, found Y" messages. The default case takes the signed,
// unsigned and floating-point number types together.
std::string_view KindOf(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::binary: return "binary data";
        case nlohmann::json::value_t::discarded: return "nothing";
        default: return "a number";
    }
}

// The DOM parser, plus the path of the value being read, so that a failure can name its field.
class PathTrackingParser {
public:
    using json = nlohmann::json;
    // The file name is kept by reference, so the caller's string must outlive the parser.
    PathTrackingParser(json& result, const std::string& file) : _dom(result, true), _file(file) {}

    // Scalar events go to the DOM parser first; Value then moves the path past the element just
    // read.
    bool null() { return Value(_dom.null()); }
    bool boolean(bool v) { return Value(_dom.boolean(v)); }
    bool number_integer(json::number_integer_t v) { return Value(_dom.number_integer(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return Value(_dom.number_unsigned(v)); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return Value(_dom.number_float(v, s)); }
    bool string(json::string_t& v) { return Value(_dom.string(v)); }
    bool binary(json::binary_t& v) { return Value(_dom.binary(v)); }
    bool start_object(std::size_t n) {
        // The parent's index stays put until this container ends, so errors inside it still carry
        // its own position.
        _frames.push_back({false, 0, {}});
        return _dom.start_object(n);
    }
    bool key(json::string_t& k) {
        _frames.back().key = k;
        return _dom.key(k);
    }
    bool end_object() {
        _frames.pop_back();
        return Value(_dom.end_object());
    }
    bool start_array(std::size_t n) {
        _frames.push_back({true, 0, {}});
        return _dom.start_array(n);
    }
    bool end_array() {
        _frames.pop_back();
        return Value(_dom.end_array());
    }
    // Throws instead of returning false, so parsing stops here with the path still intact. The
    // library's "[json.exception...] " prefix is cut from the message, since the path and byte
    // position already say where the problem is.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        if (auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        throw ContentError(_file, Path().empty() ? "(document)" : Path(),
                           fmt::format("not valid JSON at byte {}: {}", position, what));
    }

private:
    // One open container: arrays use the index of the element being read, objects the latest key.
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
    };
    // Only arrays advance; in an object the next key replaces the old one. In {"stats": [{"add":
    // 1}, {"add": x}]} the end of the first element raises the index to 1, so the failure at x is
    // reported as "stats[1].add".
    bool Value(bool ok) {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
        return ok;
    }
    std::string Path() const {
        std::string out;
        for (const Frame& f : _frames) {
            // An object whose first key has not been read yet adds nothing to the path.
            if (f.array) out += fmt::format("[{}]", f.index);
            else if (!f.key.empty()) out += (out.empty() ? "" : ".") + f.key;
        }
        return out;
    }

    nlohmann::detail::json_sax_dom_parser<json> _dom;
    const std::string& _file;
    std::vector<Frame> _frames;
};

}  // namespace

nlohmann::json ParseContentDocument(std::string_view text, const std::string& file) {
    nlohmann::json result;
    PathTrackingParser parser(result, file);
    // The returned bool can be ignored because parse_error throws. Text after the end of the
    // document is an error too, reported at "(document)" as no container is open by then.
    nlohmann::json::sax_parse(text.begin(), text.end(), &parser);
    return result;
}

nlohmann::json LoadContentDocument(const std::filesystem::path& file) {
    const std::string name = file.string();
    // Binary mode avoids newline translation, so the byte position in a syntax error matches the
    // file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(name, "(document)", "cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    return ParseContentDocument(text.str(), name);
}

JsonField::JsonField(const nlohmann::json& value, std::string file, std::string path)
    : _value(&value), _file(std::move(file)), _path(std::move(path)) {}

void JsonField::Fail(std::string problem) const {
    throw ContentError(_file, _path.empty() ? "(document)" : _path, std::move(problem));
}

std::string JsonField::ChildPath(std::string_view key) const {
    return _path.empty() ? std::string(key) : _path + "." + std::string(key);
}

bool JsonField::IsObject() const { return _value->is_object(); }

// Find has already thrown if this is not an object, so only an absent key gets here. The error
// names the child's path, though no such value exists.
JsonField JsonField::operator[](std::string_view key) const {
    if (auto f = Find(key)) return *f;
    throw ContentError(_file, ChildPath(key), "missing");
}

// A key holding null is still found; only an absent key gives none.
std::optional<JsonField> JsonField::Find(std::string_view key) const {
    if (!_value->is_object()) Fail(fmt::format("expected an object, found {}", KindOf(*_value)));
    auto it = _value->find(key);
    if (it == _value->end()) return std::nullopt;
    return JsonField(*it, _file, ChildPath(key));
}

void JsonField::RejectUnknownKeys(std::span<const std::string_view> known) const {
    if (!_value->is_object()) Fail(fmt::format("expected an object, found {}", KindOf(*_value)));
    // The library keeps object keys sorted, so the key reported is the first unknown one in that
    // order, not in file order.
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            std::string list;
            for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            throw ContentError(_file, ChildPath(it.key()), fmt::format("unknown field (known: {})", list));
        }
    }
}

std::vector<JsonField> JsonField::Elements() const {
    if (!_value->is_array()) Fail(fmt::format("expected an array, found {}", KindOf(*_value)));
    std::vector<JsonField> out;
    out.reserve(_value->size());
    // Under "stats" the paths run "stats[0]", "stats[1]"; for an array that is the document itself
    // they are "[0]", "[1]".
    for (std::size_t i = 0; i < _value->size(); ++i) out.emplace_back((*_value)[i], _file, fmt::format("{}[{}]", _path, i));
    return out;
}

float JsonField::AsFloat() const {
    if (!_value->is_number()) Fail(fmt::format("expected a number, found {}", KindOf(*_value)));
    // Read as a double so that the range can be checked before narrowing: 1e39 fits a double but
    // not a float.
    const double d = _value->get<double>();
    if (!std::isfinite(d)) Fail("not a finite number");
    // Beyond the float range the value would become infinite once stored.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(fmt::format("{} is not finite as a 32-bit float", d));
    return static_cast<float>(d);
}

float JsonField::AsFloatIn(float min, float max) const {
    const float v = AsFloat();
    // Both bounds are allowed. The test sees the value after rounding to float, so 1.00000001
    // becomes 1 and passes [0, 1].
    if (v < min || v > max) Fail(fmt::format("{} is outside [{}, {}]", v, min, max));
    return v;
}

int JsonField::AsInt() const {
    // The kind follows how the number is written: 3 is accepted, while 3.0 is stored as floating
    // point and rejected.
    if (!_value->is_number_integer()) Fail(fmt::format("expected an integer, found {}", KindOf(*_value)));
    const auto v = _value->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("integer out of range");
    return static_cast<int>(v);
}

std::string JsonField::AsString() const {
    if (!_value->is_string()) Fail(fmt::format("expected a string, found {}", KindOf(*_value)));
    return _value->get<std::string>();
}

std::vector<std::string> JsonField::AsStrings() const {
    std::vector<std::string> out;
    // A wrong element fails under its own path, such as "tags[2]", not the array's.
    for (const JsonField& e : Elements()) out.push_back(e.AsString());
    return out;
}

Color JsonField::AsColor() const {
    const auto channels = Elements();
    // The count is checked before the channels are indexed below.
    if (channels.size() != 4) Fail(fmt::format("a colour is [r, g, b, a]: found {} values", channels.size()));
    return Color{channels[0].AsFloatIn(0, 1), channels[1].AsFloatIn(0, 1), channels[2].AsFloatIn(0, 1),
                 channels[3].AsFloatIn(0, 1)};
}

std::string JsonField::EnumName(std::string_view typeName) const {
    if (!_value->is_string())
        Fail(fmt::format("expected a {} name, found {}", typeName, _value->is_number() ? _value->dump() : std::string(KindOf(*_value))));
    return _value->get<std::string>();
}

void JsonField::FailUnknownName(std::string_view typeName, const std::string& name, const std::string& known) const {
    Fail(fmt::format("unknown {} '{}' (known: {})", typeName, name, known));
}

}  // namespace game::combat::content
