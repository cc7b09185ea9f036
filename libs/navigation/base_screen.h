#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/signals/connection.h"
#include "libs/navigation/data_binder.h"

namespace engine::scene {
class FieldReader;
}

namespace quillfern::navigation {

using Completion = std::function<void()>;

// A full-screen view or modal window shown by a navigator. Life cycle, as navigators call it:
//   OnAppear(done) -> OnBecameActive (binders on) -> OnBecameInactive (binders off) -> OnDisappear(done)
// The base appear and disappear complete at once; an animating screen completes when it ends.
class BaseScreen : public engine::scene::Component {
public:
    bool IsPoolable() const { return _isPoolable; }
    bool IsDataBindersEnabled() const { return _isDataBindersEnabled; }

    virtual void OnAppear(Completion onComplete);
    virtual void OnDisappear(Completion onComplete);
    virtual void OnBecameActive();
    virtual void OnBecameInactive();

    // Drops every listener kept with KeepListener; the navigator calls it when it releases the
    // screen (to its pool or to be destroyed).
    void DropListeners() { _listeners.clear(); }

    // Screens with fields of their own read them and then call this.
    void FromJson(engine::scene::FieldReader& fields) override;

protected:
    // Sets the view from the getter at once, then again in late update whenever the comparator
    // (previous, new) says so, while the screen is active.
    template <class T>
    void BindData(std::function<T()> getter, std::function<void(const T&)> setter,
                  std::function<bool(const T&, const T&)> comparator) {
        dataBinders.push_back(
            std::make_unique<DataBinder<T>>(std::move(getter), std::move(setter), std::move(comparator)));
    }

    void LateUpdate(float deltaTime) override;

    // A listener the screen keeps while it is shown: dropped on release at the latest.
    void KeepListener(engine::signals::Connection connection) { _listeners.push_back(std::move(connection)); }

private:
    bool _isPoolable = false;
    bool _isDataBindersEnabled = true;
    std::vector<std::unique_ptr<IDataBinder>> dataBinders;
    std::vector<engine::signals::Connection> _listeners;
};

}  // namespace quillfern::navigation
