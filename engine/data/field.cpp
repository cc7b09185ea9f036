/*
 * Reads values out of a parsed JSON tree with checks on kind and range, and turns a misfit into a
 * DataError that names the place. A Field is a raw pointer to a node plus a shared hold on the
 * tree that keeps the node alive. Typed readers check the kind through Expect first, then the
 * value, and failures end in a throw, so code after a check can rely on it. The JSON pointer is
 * not stored: Pointer searches the tree for it when asked, which keeps ordinary reads cheap and
 * makes errors pay.
 */
#include "engine/data/field.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/data/tree.h"

namespace engine::data {

namespace {

using Json = nlohmann::ordered_json;

// A lasting string, because File returns a reference even for a field with no tree.
const std::string kNoFile = "(no file)";

// The shortest text that reads back as the same double: 2.9, not 2.8999999999999999.
std::string Number(double v) {
    // Whole values are written out in full, so 3.0 reads "3" and 1e16 shows its digits. From 1e19
    // on the shortest form takes over, as in "1e+20".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e19) return fmt::format("{:.0f}", v);
    return fmt::format("{}", v);
}

// The pointer of `target` inside `node`, appended to `path`; false when it is not there.
bool FindPointer(const Json& node, const Json* target, std::string& path) {
    // Compared by address, not by content: two equal values in one file still have different
    // pointers.
    if (&node == target) return true;
    const std::size_t length = path.size();
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            path += '/';
            path += EscapePointerToken(it.key());
            if (FindPointer(*it, target, path)) return true;
            // Cuts the failed branch off again, so the next sibling starts from the path of this
            // node.
            path.resize(length);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            path += '/';
            path += std::to_string(i);
            if (FindPointer(node[i], target, path)) return true;
            path.resize(length);
        }
    }
    return false;
}

}  // namespace

std::string EscapePointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    // One pass over the original characters, so the "~" brought in by "~1" is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

Field::Field(std::shared_ptr<const detail::Tree> tree, const Json* value) : _tree(std::move(tree)), _value(value) {}

const std::string& Field::File() const { return _tree ? _tree->file : kNoFile; }

std::string Field::Pointer() const {
    std::string path;
    if (!_tree) return path;
    if (_value) {
        FindPointer(_tree->json, _value, path);
    } else if (_parent) {
        // An absent field has no node to search for, so its place is the parent's pointer plus the
        // key that was asked for.
        FindPointer(_tree->json, _parent, path);
        path += '/';
        path += EscapePointerToken(_absentKey);
    }
    return path;
}

void Field::Fail(std::string_view problem) const { throw DataError(File(), Pointer(), std::string(problem)); }

// An absent field counts as null here and answers false to the kind checks below, so those can be
// called without testing for presence.
bool Field::IsNull() const { return !_value || _value->is_null(); }
bool Field::IsObject() const { return _value && _value->is_object(); }
bool Field::IsArray() const { return _value && _value->is_array(); }
bool Field::IsString() const { return _value && _value->is_string(); }
bool Field::IsNumber() const { return _value && _value->is_number(); }
bool Field::IsBool() const { return _value && _value->is_boolean(); }

std::string_view Field::KindName() const {
    if (!_value) return "nothing";
    switch (_value->type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::binary: return "binary data";
        case Json::value_t::discarded: return "nothing";
        default: return "a number";
    }
}

std::string Field::Text(std::size_t limit) const {
    if (!_value) return "nothing";
    // Floats skip dump and the limit, so that they look the same here as in range errors.
    if (_value->is_number_float()) return Number(_value->get<double>());
    std::string text = _value->dump();
    // The limit counts the quotes of a dumped string too: with limit 5, "abcdefgh" is shown as its
    // opening quote, abcd and three dots.
    if (text.size() > limit) text = text.substr(0, limit) + "...";
    return text;
}

const nlohmann::ordered_json& Field::JsonValue() const {
    // Only an absent field fails; a null written in the file is returned like other values.
    if (!_value) Fail("missing");
    return *_value;
}

void Field::Expect(bool ok, std::string_view kind) const {
    if (ok) return;
    // A number or boolean is shown by value, other kinds by name: "expected a string, found 5",
    // but "found an object".
    Fail(fmt::format("expected {}, found {}", kind, IsNumber() || IsBool() ? Text() : std::string(KindName())));
}

std::string Field::ChildPointer(std::string_view key) const { return Pointer() + "/" + EscapePointerToken(key); }

// --- objects ---

bool Field::Has(std::string_view key) const { return Find(key).has_value(); }

std::optional<Field> Field::Find(std::string_view key) const {
    Expect(IsObject(), "an object");
    auto it = _value->find(key);
    // None means the key is not there. A key whose value is null gives a field, and IsNull is true
    // for it.
    if (it == _value->end()) return std::nullopt;
    return Field(_tree, &*it);
}

Field Field::operator[](std::string_view key) const {
    if (auto f = Find(key)) return *f;
    // Thrown directly, not through Fail, so that the pointer names the missing member and not this
    // object.
    throw DataError(File(), ChildPointer(key), "required field is missing");
}

Field Field::Child(std::string_view key) const {
    if (auto f = Find(key)) return *f;
    // Keeps the parent and key, so that a typed read of the absent field fails at the member's own
    // pointer with "found nothing". Find has already made sure that _value is an object.
    Field absent(_tree, nullptr);
    absent._parent = _value;
    absent._absentKey = std::string(key);
    return absent;
}

std::vector<std::pair<std::string, Field>> Field::Members() const {
    Expect(IsObject(), "an object");
    std::vector<std::pair<std::string, Field>> out;
    out.reserve(_value->size());
    for (auto it = _value->begin(); it != _value->end(); ++it)
        out.emplace_back(it.key(), Field(_tree, &*it));
    return out;
}

std::vector<std::string_view> Field::Keys() const {
    Expect(IsObject(), "an object");
    std::vector<std::string_view> out;
    out.reserve(_value->size());
    // The views point at the names in the tree, so they are valid only while some field or
    // document holds it.
    for (auto it = _value->begin(); it != _value->end(); ++it) out.emplace_back(it.key());
    return out;
}

std::size_t Field::MemberCount() const {
    Expect(IsObject(), "an object");
    return _value->size();
}

void Field::RejectUnknown(std::span<const std::string_view> known) const {
    Expect(IsObject(), "an object");
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        std::string list;
        for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        // Stops at the first unknown member in file order; the error points at that member and
        // lists the accepted names.
        throw DataError(File(), ChildPointer(it.key()),
                        list.empty() ? "unknown field (none is expected here)" : "unknown field (known: " + list + ")");
    }
}

// --- arrays ---

std::size_t Field::Size() const {
    Expect(IsArray(), "an array");
    return _value->size();
}

Field Field::operator[](std::size_t index) const {
    // Size also checks the kind, so an absent or non-array value fails before the index is looked
    // at.
    if (index >= Size()) Fail(fmt::format("has no element {}", index));
    return Field(_tree, &(*_value)[index]);
}

std::vector<Field> Field::Elements() const {
    const std::size_t n = Size();
    std::vector<Field> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.emplace_back(_tree, &(*_value)[i]);
    return out;
}

std::vector<Field> Field::Elements(std::size_t count, std::string_view shape) const {
    // The kind is tested first, since only an array's size means anything here. With count 2 and
    // shape "[x, y]", three elements give "expected [x, y], found 3 values".
    if (!IsArray() || _value->size() != count) {
        Fail(IsArray() ? fmt::format("expected {}, found {} values", shape, _value->size())
                       : fmt::format("expected {}, found {}", shape, IsNumber() ? Text() : std::string(KindName())));
    }
    return Elements();
}

// --- scalars ---

bool Field::AsBool() const {
    Expect(IsBool(), "true or false");
    return _value->get<bool>();
}

std::string Field::AsString() const { return StringRef(); }

const std::string& Field::StringRef() const {
    Expect(IsString(), "a string");
    // A reference into the tree, not a copy: it must not outlive the last holder of the tree.
    return _value->get_ref<const std::string&>();
}

double Field::AsDouble(Range<double> range) const {
    Expect(IsNumber(), "a number");
    const double v = _value->get<double>();
    // Has to come before the range check: a NaN compares false with everything and would pass a
    // plain minimum or maximum.
    if (!std::isfinite(v)) Fail("not a finite number");
    CheckRange(v, range.min, range.max, range.aboveMin);
    return v;
}

float Field::AsFloat(Range<float> range) const {
    const double d = AsDouble();
    // Past the float range the value would turn infinite once stored.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(fmt::format("{} is out of range for a 32-bit float", Number(d)));
    const float v = static_cast<float>(d);
    auto widen = [](const std::optional<float>& b) -> std::optional<double> {
        if (!b) return std::nullopt;
        return static_cast<double>(*b);
    };
    // The rounded float is checked, not the double read from the file. With a minimum of 0.1f, a
    // written 0.1 is slightly below it as a double but equal to it as a float, so it passes.
    CheckRange(static_cast<double>(v), widen(range.min), widen(range.max), range.aboveMin);
    return v;
}

std::int64_t Field::IntegerIn(std::int64_t min, std::int64_t max, std::string_view typeName) const {
    Expect(IsNumber(), "a whole number");
    auto outOfRange = [&](const std::string& text) { Fail(fmt::format("{} is out of range for {}", text, typeName)); };
    // Must be tested before is_number_integer, which is true for unsigned values as well: 2^63
    // read as signed would turn negative. The comparison is made unsigned for the same reason.
    if (_value->is_number_unsigned()) {
        const auto u = _value->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max)) outOfRange(std::to_string(u));
        return static_cast<std::int64_t>(u);
    }
    if (_value->is_number_integer()) {
        const auto v = _value->get<std::int64_t>();
        if (v < min || v > max) outOfRange(std::to_string(v));
        return v;
    }
    const double d = _value->get<double>();
    if (!std::isfinite(d)) Fail("not a finite number");
    // A number written as a float is accepted when it is whole: 3.0 and 1e3 pass, 3.5 does not.
    if (d != std::floor(d)) Fail(fmt::format("{} is not a whole number", Number(d)));
    // Compared as doubles: max (2^63 - 1) rounds up to 2^63, which is itself out of range.
    if (d < static_cast<double>(min) || d >= static_cast<double>(max) + 1.0) outOfRange(Number(d));
    // Only whole values inside the 64-bit range get here; converting a double outside it would be
    // undefined.
    return static_cast<std::int64_t>(d);
}

namespace {

template <class T>
std::string RangeProblem(T v, std::optional<T> min, std::optional<T> max, bool aboveMin, std::string (*show)(T)) {
    // With aboveMin the minimum itself is refused: for a minimum of 0, the value 0 is low with the
    // flag and fine without it.
    const bool low = min && (aboveMin ? !(v > *min) : v < *min);
    const bool high = max && v > *max;
    if (!low && !high) return {};
    // With both bounds the message gives the whole interval whichever side was crossed, the
    // bracket showing whether the minimum counts: "must be within (0, 1], found 0".
    if (min && max)
        return fmt::format("must be within {}{}, {}], found {}", aboveMin ? "(" : "[", show(*min), show(*max), show(v));
    if (low) {
        if (aboveMin) return fmt::format("must be above {}, found {}", show(*min), show(v));
        if (*min == T(0)) return fmt::format("must not be negative, found {}", show(v));
        return fmt::format("must be at least {}, found {}", show(*min), show(v));
    }
    return fmt::format("must be at most {}, found {}", show(*max), show(v));
}

std::string ShowInt(std::int64_t v) { return std::to_string(v); }
std::string ShowDouble(double v) { return Number(v); }

}  // namespace

void Field::CheckRange(std::int64_t value, std::optional<std::int64_t> min, std::optional<std::int64_t> max,
                       bool aboveMin) const {
    // An empty text means the value is in range.
    if (auto problem = RangeProblem<std::int64_t>(value, min, max, aboveMin, &ShowInt); !problem.empty()) Fail(problem);
}

void Field::CheckRange(double value, std::optional<double> min, std::optional<double> max, bool aboveMin) const {
    if (auto problem = RangeProblem<double>(value, min, max, aboveMin, &ShowDouble); !problem.empty()) Fail(problem);
}

std::string_view Field::StringForEnum(std::string_view typeName) const {
    if (!IsString())
        Fail(fmt::format("expected a {} name, found {}", typeName, IsNumber() ? Text() : std::string(KindName())));
    // The view points into the tree, like StringRef's reference, and is valid only as long as the
    // tree is held.
    return _value->get_ref<const std::string&>();
}

void Field::FailUnknownName(std::string_view typeName, std::string_view name, const std::string& known) const {
    Fail(fmt::format("unknown {} '{}' (known: {})", typeName, name, known));
}

}  // namespace engine::data
