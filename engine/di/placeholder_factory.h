#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/di/di_error.h"

namespace engine::di {

template <class TFactory, class Base>
class FactoryBuilderImpl;

// Injected where objects are made at run time: Create(args...) builds a T whose own dependencies
// come from the container that binds the factory, followed by args. The caller owns the result.
// Name a factory by deriving: class Factory : public di::PlaceholderFactory<UnitTeam, Units> {};
template <class T, class... Args>
class PlaceholderFactory {
public:
    using Result = T;

    std::unique_ptr<T> Create(Args... args) const {
        if (!_create) throw DiError("PlaceholderFactory was not made by a container");
        return _create(std::forward<Args>(args)...);
    }

private:
    template <class TFactory, class Base>
    friend class FactoryBuilderImpl;
    std::function<std::unique_ptr<T>(Args...)> _create;
};

}  // namespace engine::di
