#pragma once
#include <optional>
#include <span>
#include <string_view>

// Name tables for the combat enumerations: content files write enums by these names, and
// animation events name their event type. Matching is exact and case-sensitive.
namespace game::combat {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised next to each enumeration with `static constexpr std::string_view kTypeName` and
// `static std::span<const EnumEntry<E>> Entries()`.
template <class E>
struct EnumTable;

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& e : EnumTable<E>::Entries())
        if (e.name == name) return e.value;
    return std::nullopt;
}

// The value's name, or an empty view for a value that has none.
template <class E>
std::string_view EnumToName(E value) {
    for (const auto& e : EnumTable<E>::Entries())
        if (e.value == value) return e.name;
    return {};
}

}  // namespace game::combat
