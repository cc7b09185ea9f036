#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/data_error.h"
#include "engine/data/enum_names.h"

// The record reader: every designer file and stored JSON text is read through Field, so a value
// that does not fit is refused once, at load, as a DataError naming the file and the JSON pointer.
//
//   const Field root = Document::Load(path, "config/game_config.json").Root();
//   root.RejectUnknown({"currenciesDefaultValues"});
//   const Field values = root["currenciesDefaultValues"];              // required
//   auto soft = values.Get<std::int32_t>("Soft", NonNegative<std::int32_t>());
//   auto armor = entry.GetOr<float>("ArmorBase", 0.0f);                // optional, with a default
//
// Numbers are never narrowed silently: an integer target refuses fractions (2.9), values outside
// its type (4294967546 into 32 bits) and outside the given range; a float target refuses what is
// not finite as that float. Enumerations are read by the names of their EnumTable. Other types
// are read by a FromField(const Field&, T&) found next to the type.
namespace engine::data {

namespace detail {
struct Tree;
}  // namespace detail

// Bounds a number must keep; unset ends are the type's own.
template <class T>
struct Range {
    std::optional<T> min;
    std::optional<T> max;
    bool aboveMin = false;  // min itself is refused
};

template <class T>
constexpr Range<T> AtLeast(T min) {
    return {min, std::nullopt, false};
}
template <class T>
constexpr Range<T> Above(T min) {
    return {min, std::nullopt, true};
}
template <class T>
constexpr Range<T> AtMost(T max) {
    return {std::nullopt, max, false};
}
template <class T>
constexpr Range<T> Between(T min, T max) {
    return {min, max, false};
}
template <class T>
constexpr Range<T> NonNegative() {
    return AtLeast<T>(T(0));
}

// A member name as one token of a JSON pointer: "~" is written "~0" and "/" is written "~1".
std::string EscapePointerToken(std::string_view key);

class Field {
public:
    // A field that holds nothing (Valid() is false), e.g. for a component written without fields.
    Field() = default;
    // For the document's own use: `value` is a node of `tree`.
    Field(std::shared_ptr<const detail::Tree> tree, const nlohmann::ordered_json* value);

    bool Valid() const { return _value != nullptr; }
    const std::string& File() const;
    // RFC 6901: "" for the document itself, "/stats/0/add" for a value inside it. Worked out when
    // asked (an error is being reported), so that reading costs nothing for it.
    std::string Pointer() const;
    [[noreturn]] void Fail(std::string_view problem) const;

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;
    // "a string", "an object", ...: for messages.
    std::string_view KindName() const;
    // The value as compact JSON, cut short past `limit` characters: for messages.
    std::string Text(std::size_t limit = 60) const;
    // The value itself, for one that is kept as JSON of any shape rather than read into a record
    // (a user property, a remote parameter's value). Fails on a field that holds nothing.
    const nlohmann::ordered_json& JsonValue() const;

    // --- objects (each fails on a value that is no object) ---
    bool Has(std::string_view key) const;
    std::optional<Field> Find(std::string_view key) const;
    // A member that must be there: a missing one fails at its own pointer.
    Field operator[](std::string_view key) const;
    // The member, or a field that holds nothing but still knows its file and pointer.
    Field Child(std::string_view key) const;
    // The members in file order.
    std::vector<std::pair<std::string, Field>> Members() const;
    // Their names only (valid while a field of the document lives), and how many there are.
    std::vector<std::string_view> Keys() const;
    std::size_t MemberCount() const;
    // Fails on the first member (in file order) that is not listed: a misspelt field is an error,
    // not a value quietly ignored.
    void RejectUnknown(std::span<const std::string_view> known) const;
    void RejectUnknown(std::initializer_list<std::string_view> known) const {
        RejectUnknown(std::span<const std::string_view>(known.begin(), known.size()));
    }
    template <class T>
    T Get(std::string_view key) const {
        return (*this)[key].template As<T>();
    }
    template <class T>
    T Get(std::string_view key, Range<T> range) const {
        return (*this)[key].template As<T>(range);
    }
    // An optional member: `fallback` when it is absent (a member written as null is read as T).
    template <class T>
    T GetOr(std::string_view key, T fallback) const {
        auto f = Find(key);
        return f ? f->template As<T>() : std::move(fallback);
    }
    template <class T>
    T GetOr(std::string_view key, T fallback, Range<T> range) const {
        auto f = Find(key);
        return f ? f->template As<T>(range) : std::move(fallback);
    }

    // --- arrays (each fails on a value that is no array) ---
    std::size_t Size() const;
    Field operator[](std::size_t index) const;
    std::vector<Field> Elements() const;
    // An array of exactly `count` elements.
    std::vector<Field> Elements(std::size_t count, std::string_view shape) const;

    // --- scalars ---
    bool AsBool() const;
    std::string AsString() const;
    const std::string& StringRef() const;
    // Finite numbers only; the float read also refuses what no 32-bit float holds.
    double AsDouble(Range<double> range = {}) const;
    float AsFloat(Range<float> range = {}) const;
    template <std::integral I>
    I AsInt(Range<I> range = {}) const;
    template <NamedEnum E>
    E AsEnum() const;

    // bool, strings, numbers, named enumerations, std::vector, std::optional (null reads as none),
    // std::map with string keys, and any type with a FromField(const Field&, T&).
    template <class T>
    T As() const;
    template <class T>
    T As(Range<T> range) const;

private:
    void Expect(bool ok, std::string_view kind) const;
    std::int64_t IntegerIn(std::int64_t min, std::int64_t max, std::string_view typeName) const;
    void CheckRange(std::int64_t value, std::optional<std::int64_t> min, std::optional<std::int64_t> max,
                    bool aboveMin) const;
    void CheckRange(double value, std::optional<double> min, std::optional<double> max, bool aboveMin) const;
    std::string_view StringForEnum(std::string_view typeName) const;
    [[noreturn]] void FailUnknownName(std::string_view typeName, std::string_view name, const std::string& known) const;
    std::string ChildPointer(std::string_view key) const;

    std::shared_ptr<const detail::Tree> _tree;
    const nlohmann::ordered_json* _value = nullptr;
    // A field that holds nothing (Child of an absent member) still names its place: the object
    // and the member's name.
    const nlohmann::ordered_json* _parent = nullptr;
    std::string _absentKey;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

// "a 32-bit integer", "an 8-bit unsigned integer".
template <std::integral I>
constexpr std::string_view IntegerTypeName() {
    constexpr bool s = std::is_signed_v<I>;
    switch (sizeof(I)) {
        case 1: return s ? "an 8-bit integer" : "an 8-bit unsigned integer";
        case 2: return s ? "a 16-bit integer" : "a 16-bit unsigned integer";
        case 4: return s ? "a 32-bit integer" : "a 32-bit unsigned integer";
        default: return s ? "a 64-bit integer" : "a 64-bit unsigned integer";
    }
}

}  // namespace detail

template <std::integral I>
I Field::AsInt(Range<I> range) const {
    if constexpr (std::is_same_v<I, bool>) {
        return AsBool();
    } else {
        // Values past the int64 range are refused even for a 64-bit unsigned target; none is designer data.
        constexpr std::int64_t kMax = sizeof(I) >= sizeof(std::int64_t)
                                          ? std::numeric_limits<std::int64_t>::max()
                                          : static_cast<std::int64_t>(std::numeric_limits<I>::max());
        const std::int64_t v = IntegerIn(static_cast<std::int64_t>(std::numeric_limits<I>::min()), kMax,
                                         detail::IntegerTypeName<I>());
        auto widen = [](const std::optional<I>& b) -> std::optional<std::int64_t> {
            if (!b) return std::nullopt;
            return static_cast<std::int64_t>(*b);
        };
        CheckRange(v, widen(range.min), widen(range.max), range.aboveMin);
        return static_cast<I>(v);
    }
}

template <NamedEnum E>
E Field::AsEnum() const {
    const std::string_view name = StringForEnum(EnumTable<E>::kTypeName);
    if (auto v = EnumFromName<E>(name)) return *v;
    FailUnknownName(EnumTable<E>::kTypeName, name, EnumNameList<E>());
}

template <class T>
T Field::As() const {
    if constexpr (std::is_same_v<T, bool>) {
        return AsBool();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return AsString();
    } else if constexpr (std::is_same_v<T, float>) {
        return AsFloat();
    } else if constexpr (std::is_same_v<T, double>) {
        return AsDouble();
    } else if constexpr (std::is_integral_v<T>) {
        return AsInt<T>();
    } else if constexpr (NamedEnum<T>) {
        return AsEnum<T>();
    } else if constexpr (detail::IsVector<T>::value) {
        T out;
        for (const Field& e : Elements()) out.push_back(e.template As<typename T::value_type>());
        return out;
    } else if constexpr (detail::IsOptional<T>::value) {
        if (IsNull()) return std::nullopt;
        return As<typename T::value_type>();
    } else if constexpr (detail::IsStringMap<T>::value) {
        T out;
        for (const auto& [key, value] : Members()) out.emplace(key, value.template As<typename T::mapped_type>());
        return out;
    } else {
        T out{};
        FromField(*this, out);
        return out;
    }
}

template <class T>
T Field::As(Range<T> range) const {
    if constexpr (std::is_same_v<T, float>) {
        return AsFloat(range);
    } else if constexpr (std::is_same_v<T, double>) {
        return AsDouble(range);
    } else {
        static_assert(std::is_integral_v<T>, "a range bounds numbers only");
        return AsInt<T>(range);
    }
}

}  // namespace engine::data
