#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// One name table per enumeration: designer files write enumerations by these names, and log
// lines and events use the same ones. Matching is exact and case-sensitive.
namespace engine::data {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised next to each enumeration (in namespace engine::data) with
// `static constexpr std::string_view kTypeName` and `static std::span<const EnumEntry<E>> Entries()`.
template <class E>
struct EnumTable;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumTable<E>::kTypeName } -> std::convertible_to<std::string_view>;
    EnumTable<E>::Entries();
};

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& e : EnumTable<E>::Entries())
        if (e.name == name) return e.value;
    return std::nullopt;
}

// The value's name, or an empty view for a value that has none.
template <NamedEnum E>
std::string_view EnumToName(E value) {
    for (const auto& e : EnumTable<E>::Entries())
        if (e.value == value) return e.name;
    return {};
}

// "Left, Center, Right": what a designer may write, for error messages.
template <NamedEnum E>
std::string EnumNameList() {
    std::string out;
    for (const auto& e : EnumTable<E>::Entries()) {
        if (!out.empty()) out += ", ";
        out += e.name;
    }
    return out;
}

}  // namespace engine::data
