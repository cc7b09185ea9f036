/*
 * Turns typed calls into the type-erased records and requests that the container works with.
 * Binding calls end in Bind, which adds one provider with its contracts and returns a builder for
 * the remaining choices. Resolving calls make a Request from the type and cast the void* from
 * ResolveRaw back to it. Instantiate and InjectInto start from a type's declared dependency list,
 * which calls back into the container for each entry.
 */
#pragma once
// Container's member templates; included at the end of container.h.
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace engine::di {

template <class... Contracts>
BindingBuilder<Contracts...> Container::Bind() {
    // Kept when the contract list is empty, as for BindInterfacesTo on a type that declares no
    // Interfaces.
    std::string_view first = "a binding";
    if constexpr (sizeof...(Contracts) > 0) first = util::TypeName<std::tuple_element_t<0, std::tuple<Contracts...>>>();
    EnsureInstalling(first);
    detail::Provider& provider = AddProvider(first);
    // Each contract gets its own binding, but they share one provider, so Bind<IFoo, Foo>()
    // describes one source reachable under two types.
    std::array<detail::Binding*, sizeof...(Contracts)> bindings{
        &AddBinding(provider, util::TypeId<Contracts>(), util::TypeName<Contracts>())...};
    BindingBuilder<Contracts...> builder(*this, provider, bindings);
    if constexpr (sizeof...(Contracts) == 1) {
        using Only = std::tuple_element_t<0, std::tuple<Contracts...>>;
        // A lone contract the container can build becomes its own concrete type, so
        // Bind<CurrencyService>() needs no To. An abstract IFoo, or a list of several contracts,
        // still has to be given a source.
        if constexpr (Instantiable<Only>) builder.template To<Only>();
    }
    return builder;
}

namespace detail {
template <class T>
struct InterfacesOfImpl {
    using Type = Interfaces<>;
};
template <HasInterfaces T>
struct InterfacesOfImpl<T> {
    using Type = typename T::Interfaces;
};
template <class T>
using InterfacesOf = typename InterfacesOfImpl<T>::Type;
// The pointer argument is a null tag that carries the list in its type. T goes last:
// Interfaces<IFoo, IBar> becomes Interfaces<IFoo, IBar, T>, and an empty list becomes
// Interfaces<T>.
template <class T, class... I>
Interfaces<I..., T>* WithSelf(Interfaces<I...>*) {
    return nullptr;
}
}  // namespace detail

template <class T, class... I>
BindingBuilder<I...> Container::BindList(Interfaces<I...>*) {
    auto builder = Bind<I...>();
    // Without a way to build T the source comes next (FromInstance, FromMethod).
    if constexpr (Instantiable<T>) {
        builder.template To<T>();
    } else {
        builder.template SetConcrete<T>();
    }
    return builder;
}

template <class T>
auto Container::BindInterfacesTo() {
    return BindList<T>(static_cast<detail::InterfacesOf<T>*>(nullptr));
}

template <class T>
auto Container::BindInterfacesAndSelfTo() {
    return BindList<T>(detail::WithSelf<T>(static_cast<detail::InterfacesOf<T>*>(nullptr)));
}

template <class T>
BindingBuilder<T> Container::BindInstance(T& instance) {
    static_assert(!std::is_const_v<T>,
                  "BindInstance: bind a non-const object; consumers that only read it declare const T&");
    auto builder = Bind<T>();
    builder.FromInstance(instance);
    return builder;
}

template <class T>
BindingBuilder<T> Container::BindInstance(std::unique_ptr<T> instance) {
    auto builder = Bind<T>();
    builder.FromInstance(std::move(instance));
    return builder;
}

template <class TFactory>
FactoryBuilder<TFactory> Container::BindFactory() {
    return FactoryBuilder<TFactory>(Bind<TFactory>().AsSingle());
}

template <class T>
T& Container::Resolve(std::string_view id) {
    // No null check is needed because false marks the request as required. The void* must already
    // point at the T part of the object, since a cast from void* adjusts nothing.
    return *static_cast<T*>(ResolveRaw(detail::RequestFor<T>(id, {}), false));
}

template <class T>
T* Container::TryResolve(std::string_view id) {
    return static_cast<T*>(ResolveRaw(detail::RequestFor<T>(id, {}), true));
}

template <class T>
bool Container::HasBinding(std::string_view id) const {
    auto request = detail::RequestFor<T>(id, {});
    // Asks this container first, then each parent up to the root. It looks bindings up without
    // resolving them, so no object is created.
    for (const Container* c = this; c; c = c->_parent)
        if (c->FindBinding(request)) return true;
    return false;
}

template <class T, class... Args>
std::unique_ptr<T> Container::Instantiate(Args&&... args) {
    static_assert(Instantiable<T, Args...>,
                  "Instantiate<T>: T must be concrete and either constructible from the arguments or declare "
                  "using Inject = di::Inject<...> matching a constructor (dependencies first, then arguments)");
    std::unique_ptr<T> object;
    if constexpr (HasInject<T>) {
        object = detail::ConstructWith<T>(static_cast<typename T::Inject*>(nullptr), *this, std::forward<Args>(args)...);
    } else {
        object = std::make_unique<T>(std::forward<Args>(args)...);
    }
    // Runs after the constructor, so Construct sees a complete object. If it throws, the
    // unique_ptr frees that object.
    if constexpr (HasConstructInject<T>) InjectInto(*object);
    return object;
}

template <class T>
void Container::InjectInto(T& object) {
    static_assert(HasConstructInject<T>,
                  "InjectInto<T>: declare using ConstructInject = di::Inject<...> and a matching Construct method");
    detail::CallConstruct<T>(static_cast<typename T::ConstructInject*>(nullptr), object, *this);
}

template <class T>
void Container::QueueForInject(T& object) {
    static_assert(HasConstructInject<T>,
                  "QueueForInject<T>: declare using ConstructInject = di::Inject<...> and a matching Construct method");
    if (_state >= State::Initializing) {
        InjectInto(object);
        return;
    }
    _queuedForInject.push_back(util::TypeName<T>());
    // Holds a reference, so the object must stay alive until the queue has run. The name pushed
    // just above keeps both lists in the same order.
    _injectQueue.push_back([&object](Container& c) { c.InjectInto(object); });
}

template <class T, class Base>
std::function<void(Base&, Container&)> MakeInjector() {
    static_assert(std::is_base_of_v<Base, T>);
    if constexpr (HasConstructInject<T>) {
        // The downcast is unchecked: the object passed in must really be a T. Callers test the
        // returned function first, because calling an empty std::function throws.
        return [](Base& object, Container& c) { c.InjectInto(static_cast<T&>(object)); };
    } else {
        return {};
    }
}

}  // namespace engine::di
