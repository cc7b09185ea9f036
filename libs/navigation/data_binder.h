#pragma once
#include <functional>
#include <utility>

namespace quillfern::navigation {

class IDataBinder {
public:
    virtual ~IDataBinder() = default;
    virtual void UpdateBindingData() = 0;
};

// Pushes a value into a view whenever the comparator says it changed; screens run their binders
// once a frame, in late update, while they are active.
template <class T>
class DataBinder final : public IDataBinder {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // (previous, new) -> whether the setter should see the new value.
    using Comparator = std::function<bool(const T&, const T&)>;

    DataBinder(Getter getter, Setter setter, Comparator comparator)
        : _getter(std::move(getter)), _setter(std::move(setter)), _comparator(std::move(comparator)),
          _prevValue(_getter()) {
        _setter(_prevValue);
    }

    void UpdateBindingData() override {
        T newValue = _getter();
        if (_comparator(_prevValue, newValue)) _setter(newValue);
        _prevValue = std::move(newValue);
    }

private:
    Getter _getter;
    Setter _setter;
    Comparator _comparator;
    T _prevValue;
};

}  // namespace quillfern::navigation
