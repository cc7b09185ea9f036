#pragma once
#include <algorithm>
#include <cstddef>
#include <string_view>

// How a type tells the container what it needs (there is no reflection to find out):
//   using Inject = di::Inject<IFoo&, Bar*, di::Id<Baz&, "main">, di::Container&>;  // constructor
//   using ConstructInject = di::Inject<Qux&>;                                      // Construct(...)
//   static constexpr auto kConstructMethod = &BossRage::Contract;     // after the method: another name
//   using Interfaces = di::Interfaces<IFoo, IBar>;            // what BindInterfacesTo binds
// T& is required, T* optional (null when nothing is bound), di::Id picks a binding made WithId,
// di::Container& is the container that creates the object. Constructor parameters come in the
// declared order, followed by a factory's runtime arguments.
namespace engine::di {

class Container;

template <class... Deps>
struct Inject {};

template <class... Contracts>
struct Interfaces {};

template <std::size_t N>
struct FixedString {
    char value[N]{};
    constexpr FixedString(const char (&text)[N]) { std::copy_n(text, N, value); }
    constexpr std::string_view View() const { return {value, N - 1}; }
};

template <class T, FixedString Name>
struct Id {
    static constexpr std::string_view name = Name.View();
};

template <class T>
concept HasInject = requires { typename T::Inject; };

template <class T>
concept HasConstructInject = requires { typename T::ConstructInject; };

template <class T>
concept HasInterfaces = requires { typename T::Interfaces; };

}  // namespace engine::di
