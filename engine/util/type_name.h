#pragma once
#include <string>
#include <string_view>

namespace engine::util {

// Full, namespace-qualified name of T as the compiler spells it ("Signals::GameStartSignal").
template <class T>
std::string_view TypeName() {
    // g++: "std::string_view engine::util::TypeName() [with T = X; std::string_view = ...]"
    std::string_view p = __PRETTY_FUNCTION__;
    auto start = p.find("T = ");
    if (start == std::string_view::npos) return p;
    start += 4;
    auto end = p.find_first_of(";]", start);
    return p.substr(start, end - start);
}

// The name without namespaces or enclosing classes ("GameStartSignal").
template <class T>
std::string_view ShortTypeName() {
    std::string_view full = TypeName<T>();
    // Template arguments may contain "::" too: only look before the first '<'.
    auto lt = full.find('<');
    auto head = full.substr(0, lt);
    auto pos = head.rfind("::");
    return pos == std::string_view::npos ? full : full.substr(pos + 2);
}

// A small dense id per type, stable for the run; cheap to index vectors with.
std::size_t NextTypeId();
template <class T>
std::size_t TypeId() {
    static const std::size_t id = NextTypeId();
    return id;
}

}  // namespace engine::util
