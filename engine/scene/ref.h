#pragma once
#include <memory>

namespace engine::scene {

// Scene objects and components can be destroyed while others still point at them (a callback
// that arrives after its screen went back to the pool). A Ref notices: Get() is null from the
// moment the target is freed. The liveness token is made on first use, so objects nobody
// tracks pay nothing.
class Tracked {
public:
    std::weak_ptr<const void> AliveToken() const {
        if (!_alive) _alive = std::make_shared<char>(0);
        return _alive;
    }

protected:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    ~Tracked() = default;

private:
    mutable std::shared_ptr<char> _alive;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : _target(target) {
        if (target) _alive = target->AliveToken();
    }
    Ref(T& target) : Ref(&target) {}

    T* Get() const { return _alive.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Same target (alive or not); lets callers find a tracked entry again.
    bool Is(const T* target) const { return _target == target && target != nullptr; }
    void Reset() { *this = Ref(); }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _alive;
};

}  // namespace engine::scene
