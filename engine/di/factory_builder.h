/*
 * Configures how a bound factory makes its products. The constructor registers a method that
 * creates the factory and fills its Create function from a shared recipe, and FromMethod or
 * FromFactory replace that recipe later. The recipe runs when the container makes the factory,
 * while the function it returns runs on each Create.
 */
#pragma once
// The fluent tail of Container::BindFactory: how the factory's Create builds its product.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/di/binding_builder.h"
#include "engine/di/dependency.h"
#include "engine/di/placeholder_factory.h"

namespace engine::di {

template <class TFactory, class T, class... Args>
class FactoryBuilderImpl<TFactory, PlaceholderFactory<T, Args...>> {
public:
    using CreateFn = std::function<std::unique_ptr<T>(Args...)>;
    // Given the container that owns the factory, the function its Create calls.
    using MakeCreate = std::function<CreateFn(Container&)>;

    explicit FactoryBuilderImpl(BindingBuilder<TFactory> binding)
        : _binding(binding), _makeCreate(std::make_shared<MakeCreate>(DefaultCreate())) {
        // Captures the shared pointer, not the recipe, so a FromMethod or FromFactory call made
        // after this registration still takes effect. A change made once the factory exists does
        // not reach it. TFactory must be default constructible.
        _binding.FromMethod([makeCreate = _makeCreate](Container& c) {
            auto factory = std::make_unique<TFactory>();
            static_cast<PlaceholderFactory<T, Args...>&>(*factory)._create = (*makeCreate)(c);
            return factory;
        });
    }

    // fn(Container&, Args...) returns the product (convertible to std::unique_ptr<T>).
    template <class F>
    FactoryBuilderImpl& FromMethod(F fn) {
        *_makeCreate = [fn = std::move(fn)](Container& c) -> CreateFn {
            // Each factory keeps its own copy of fn but refers to the container, so Create must
            // not be called after that container is gone.
            return [fn, &c](Args... args) -> std::unique_ptr<T> { return fn(c, std::forward<Args>(args)...); };
        };
        return *this;
    }

    // F is built by the container once per factory; its Create(Args...) makes the product.
    template <class F>
    FactoryBuilderImpl& FromFactory() {
        static_assert(Instantiable<F>, "FromFactory<F>: the container must be able to build F");
        *_makeCreate = [](Container& c) -> CreateFn {
            // Shared because std::function needs a copyable target, which a captured unique_ptr
            // would prevent. F lives as long as the Create function that holds it.
            std::shared_ptr<F> f = c.template Instantiate<F>();
            return [f](Args... args) -> std::unique_ptr<T> { return f->Create(std::forward<Args>(args)...); };
        };
        return *this;
    }

    FactoryBuilderImpl& WithId(std::string id) {
        _binding.WithId(std::move(id));
        return *this;
    }

private:
    static MakeCreate DefaultCreate() {
        return [](Container& c) -> CreateFn {
            if constexpr (Instantiable<T, Args...>) {
                return [&c](Args... args) { return c.template Instantiate<T>(std::forward<Args>(args)...); };
            } else {
                // Lets an abstract product compile and be bound before FromMethod or FromFactory
                // is chosen. Without either, the error appears at the first Create, not at
                // binding.
                return [](Args...) -> std::unique_ptr<T> {
                    throw DiError(std::string("Cannot build ") + std::string(util::TypeName<T>()) +
                                  " from its declaration: bind the factory FromMethod or FromFactory");
                };
            }
        };
    }

    BindingBuilder<TFactory> _binding;
    std::shared_ptr<MakeCreate> _makeCreate;
};

}  // namespace engine::di
