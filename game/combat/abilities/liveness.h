#pragma once
#include <memory>

namespace game::combat {

// One life of a reusable object (a unit's ability entry, a pooled target). Whatever outlives a
// call (a projectile in flight, the multiple attack's hit loop) keeps a LifeWatch of the lives it
// acts for and drops its work once one of them has ended, instead of reaching into an object
// that was given back to its pool or set up for someone else.
class LifeWatch {
public:
    // Watches nothing: always alive (an object that is never reused).
    LifeWatch() = default;
    bool Alive() const { return !_watching || !_life.expired(); }

private:
    friend class Liveness;
    explicit LifeWatch(const std::shared_ptr<const char>& life) : _life(life), _watching(true) {}
    std::weak_ptr<const char> _life;
    bool _watching = false;
};

class Liveness {
public:
    Liveness() = default;
    // A copy is a new object with a life of its own.
    Liveness(const Liveness&) : Liveness() {}
    Liveness& operator=(const Liveness&) { return *this; }

    LifeWatch Watch() const { return LifeWatch(_life); }
    // Ends the current life (every watch taken so far reads dead) and starts the next one.
    void Renew() { _life = std::make_shared<const char>(0); }

private:
    std::shared_ptr<const char> _life = std::make_shared<const char>(0);
};

}  // namespace game::combat
