#pragma once
#include <functional>
#include <utility>

namespace engine::signals {

// An RAII subscription: disconnects when destroyed or reset, so nothing dangles after its owner goes.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : _disconnect(std::exchange(o._disconnect, nullptr)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Reset();
            _disconnect = std::exchange(o._disconnect, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    void Reset() {
        if (auto d = std::exchange(_disconnect, nullptr)) d();
    }
    // Keeps the subscription for the life of the source.
    void Release() { _disconnect = nullptr; }
    bool Connected() const { return static_cast<bool>(_disconnect); }

private:
    std::function<void()> _disconnect;
};

}  // namespace engine::signals
