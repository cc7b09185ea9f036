#pragma once
// The fluent tail of Container::Bind: where the object comes from (To, FromInstance, FromMethod,
// FromFactory, FromResolve, FromSubContainerResolve), under which id and for whom (WithId,
// WhenInjectedInto), and its scope (AsSingle, the default, AsTransient, NonLazy).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/di/dependency.h"
#include "engine/di/provider.h"

namespace engine::di {

template <class... Contracts>
class BindingBuilder {
public:
    BindingBuilder(Container& container, detail::Provider& provider,
                   std::array<detail::Binding*, sizeof...(Contracts)> bindings)
        : _container(container), _provider(provider), _bindings(bindings) {}

    // Created by the container with its declared dependencies.
    template <class U>
    BindingBuilder& To() {
        static_assert(Instantiable<U>,
                      "To<U>: U must be concrete and either default-constructible or declare "
                      "using Inject = di::Inject<...> matching a constructor");
        SetConcrete<U>();
        _provider.source = detail::Source::New;
        _provider.make = [](Container& c) { return detail::Own(c.template Instantiate<U>()); };
        return *this;
    }

    template <class U>
    BindingBuilder& FromInstance(U& instance) {
        SetConcrete<U>();
        _container.AdoptInstance(_provider, detail::Borrow(instance));
        return *this;
    }

    template <class U>
    BindingBuilder& FromInstance(std::unique_ptr<U> instance) {
        if (!instance) throw DiError(std::string("FromInstance of ") + std::string(util::TypeName<U>()) + ": null");
        SetConcrete<U>();
        _container.AdoptInstance(_provider, detail::Own(std::move(instance)));
        return *this;
    }

    // fn(Container&) returns std::unique_ptr<U> (owned), U* or U& (borrowed, e.g. a scene component).
    template <class F>
    BindingBuilder& FromMethod(F fn) {
        using R = std::invoke_result_t<F&, Container&>;
        if constexpr (std::is_lvalue_reference_v<R>) {
            using U = std::remove_reference_t<R>;
            SetConcrete<U>();
            _provider.make = [fn = std::move(fn)](Container& c) mutable { return detail::Borrow<U>(fn(c)); };
        } else if constexpr (std::is_pointer_v<R>) {
            using U = std::remove_pointer_t<R>;
            SetConcrete<U>();
            _provider.make = [fn = std::move(fn)](Container& c) mutable {
                U* p = fn(c);
                if (!p) throw DiError(std::string("FromMethod returned null for ") + std::string(util::TypeName<U>()));
                return detail::Borrow<U>(*p);
            };
        } else {
            using U = typename R::element_type;
            SetConcrete<U>();
            _provider.make = [fn = std::move(fn)](Container& c) mutable {
                std::unique_ptr<U> p = fn(c);
                if (!p) throw DiError(std::string("FromMethod returned null for ") + std::string(util::TypeName<U>()));
                return detail::Own(std::move(p));
            };
        }
        _provider.source = detail::Source::Method;
        return *this;
    }

    // F is built by the container (with its dependencies) and its Create() returns unique_ptr<U>.
    template <class F>
    BindingBuilder& FromFactory() {
        static_assert(Instantiable<F>, "FromFactory<F>: the container must be able to build F");
        using U = typename decltype(std::declval<F&>().Create())::element_type;
        SetConcrete<U>();
        _provider.source = detail::Source::Method;
        _provider.make = [](Container& c) {
            std::unique_ptr<U> p = c.template Instantiate<F>()->Create();
            if (!p) throw DiError(std::string("FromFactory returned null for ") + std::string(util::TypeName<U>()));
            return detail::Own(std::move(p));
        };
        return *this;
    }

    // Another name for an object bound elsewhere (here or in a parent); its lifecycle stays there.
    template <class U>
    BindingBuilder& FromResolve(std::string id = {}) {
        SetConcrete<U>();
        _provider.lifecycleKnown = false;
        _provider.source = detail::Source::Resolve;
        _provider.resolve = [id = std::move(id)](Container& c) -> void* { return &c.template Resolve<U>(id); };
        return *this;
    }

    // A private child container filled by install; each contract is resolved from it. The child
    // is created (and started) the first time this binding is resolved, at Start when NonLazy.
    BindingBuilder& FromSubContainerResolve(std::function<void(Container&)> install) {
        _provider.source = detail::Source::SubContainer;
        _provider.lifecycleKnown = false;
        _provider.make = [install = std::move(install), name = _provider.name](Container& c) {
            return c.MakeSubContainer(install, name);
        };
        return *this;
    }

    BindingBuilder& WithId(std::string id) {
        for (auto* b : _bindings) b->id = id;
        return *this;
    }

    // Only visible to the dependencies of T (constructor or Construct), never to plain Resolve.
    template <class T>
    BindingBuilder& WhenInjectedInto() {
        for (auto* b : _bindings) {
            b->whenInto = util::TypeId<T>();
            b->whenIntoName = util::TypeName<T>();
        }
        return *this;
    }

    BindingBuilder& AsSingle() {
        _provider.single = true;
        return *this;
    }
    BindingBuilder& AsTransient() {
        _provider.single = false;
        return *this;
    }
    BindingBuilder& NonLazy() {
        _provider.eager = true;
        return *this;
    }

private:
    friend class Container;

    template <class U>
    void SetConcrete() {
        static_assert(((std::is_same_v<Contracts, U> || std::is_base_of_v<Contracts, U>) && ...), "the concrete type must derive from every contract");
        [[maybe_unused]] std::size_t i = 0;
        ((_bindings[i++]->cast = &detail::Upcast<Contracts, U>), ...);
        _provider.name = util::TypeName<U>();
        _provider.lifecycleKnown = detail::kHasLifecycle<U>;
    }

    Container& _container;
    detail::Provider& _provider;
    std::array<detail::Binding*, sizeof...(Contracts)> _bindings;
};

}  // namespace engine::di
