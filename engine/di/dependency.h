/*
 * Maps each entry of an Inject list to a lookup in the container and uses the results to build or
 * inject an object. Dep turns one declared form into a Request, and ConstructWith and
 * CallConstruct collect the results in a tuple before making a single call. Instantiable applies
 * the same mapping at compile time, so the check and the real constructor call agree on the
 * parameter types.
 */
#pragma once
// How each declared dependency is resolved, and how an object is built from its declaration.
// Included by container.h after Container is complete.
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/di/inject.h"
#include "engine/di/provider.h"
#include "engine/util/type_name.h"

namespace engine::di::detail {

// Depends on a template parameter so that the assertion below fires when an unsupported form is
// used, not when the template is merely defined.
template <class>
inline constexpr bool kAlwaysFalse = false;

template <class D>
struct Dep {
    static_assert(kAlwaysFalse<D>,
                  "a dependency is declared as T& (required), T* (optional), di::Id<T&, \"id\">, "
                  "di::Id<T*, \"id\"> or di::Container&");
};

// Dropping const makes const T& and T& ask for the same key, so a consumer that only reads an
// object finds the ordinary binding.
template <class T>
Request RequestFor(std::string_view id, const Target& target) {
    using Key = std::remove_cv_t<T>;
    static const std::string_view name = util::TypeName<Key>();  // TypeName parses a string each call
    return Request{util::TypeId<Key>(), name, id, target};
}

template <class T>
struct Dep<T&> {
    using Type = T&;
    static T& Get(Container& c, const Target& t) {
        return *static_cast<T*>(c.ResolveRaw(RequestFor<T>({}, t), false));
    }
};

template <class T>
struct Dep<T*> {
    using Type = T*;
    // The true makes the request optional: a missing binding arrives as null, and the receiving
    // type has to check for it.
    static T* Get(Container& c, const Target& t) { return static_cast<T*>(c.ResolveRaw(RequestFor<T>({}, t), true)); }
};

template <class T, FixedString N>
struct Dep<Id<T&, N>> {
    using Type = T&;
    static T& Get(Container& c, const Target& t) {
        return *static_cast<T*>(c.ResolveRaw(RequestFor<T>(Id<T&, N>::name, t), false));
    }
};

template <class T, FixedString N>
struct Dep<Id<T*, N>> {
    using Type = T*;
    static T* Get(Container& c, const Target& t) {
        return static_cast<T*>(c.ResolveRaw(RequestFor<T>(Id<T*, N>::name, t), true));
    }
};

template <>
struct Dep<Container&> {
    using Type = Container&;
    // Hands over the creating container itself without a lookup, so it needs no binding. This full
    // specialisation wins over the general T& form.
    static Container& Get(Container& c, const Target&) { return c; }
};

template <class T>
Target TargetOf() {
    static const std::string_view name = util::TypeName<T>();
    return Target{util::TypeId<T>(), name};
}

// Braced initialisation resolves the dependencies left to right, in declaration order.
template <class T, class... D, class... A>
std::unique_ptr<T> ConstructWith(Inject<D...>*, Container& c, A&&... args) {
    const Target target = TargetOf<T>();
    // Holds references and pointers, so no dependency is copied. The whole tuple is filled before
    // T is constructed; if one lookup throws, T's constructor never runs. With Inject<IFoo&, Bar*>
    // and the argument 5, the call is T(IFoo&, Bar*, 5).
    std::tuple<typename Dep<D>::Type...> deps{Dep<D>::Get(c, target)...};
    return std::apply(
        [&](auto&&... d) { return std::make_unique<T>(std::forward<decltype(d)>(d)..., std::forward<A>(args)...); },
        std::move(deps));
}

template <class T, class... D>
void CallConstruct(Inject<D...>*, T& object, Container& c) {
    const Target target = TargetOf<T>();
    std::tuple<typename Dep<D>::Type...> deps{Dep<D>::Get(c, target)...};
    std::apply(
        [&](auto&&... d) {
            // A declared kConstructMethod takes precedence even when the type also has a method
            // named Construct.
            if constexpr (requires { T::kConstructMethod; }) {
                (object.*T::kConstructMethod)(std::forward<decltype(d)>(d)...);
            } else {
                object.Construct(std::forward<decltype(d)>(d)...);
            }
        },
        std::move(deps));
}

template <class T, class List, class... A>
struct ConstructibleFrom;
template <class T, class... D, class... A>
struct ConstructibleFrom<T, Inject<D...>, A...>
    : std::bool_constant<std::is_constructible_v<T, typename Dep<D>::Type..., A...>> {};

template <class T, class... A>
constexpr bool Instantiable() {
    if constexpr (std::is_abstract_v<T> || !std::is_object_v<T>) {
        return false;
    } else if constexpr (HasInject<T>) {
        // A declared Inject list decides alone: a constructor that takes just the runtime
        // arguments does not count. For Inject<IFoo&> with an int argument, T must accept (IFoo&,
        // int).
        return ConstructibleFrom<T, typename T::Inject, A...>::value;
    } else {
        return std::is_constructible_v<T, A...>;
    }
}

}  // namespace engine::di::detail

namespace engine::di {
// The container can build T from its declaration plus these runtime arguments.
template <class T, class... A>
concept Instantiable = detail::Instantiable<T, A...>();
}  // namespace engine::di
