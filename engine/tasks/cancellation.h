#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine::tasks {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled") {}
};

namespace detail {
struct CancelState {
    bool cancelled = false;
    std::uint64_t nextId = 0;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};
}  // namespace detail

// Removes its callback from the token when destroyed.
class CancelRegistration {
public:
    CancelRegistration() = default;
    CancelRegistration(std::weak_ptr<detail::CancelState> s, std::uint64_t id) : _state(std::move(s)), _id(id) {}
    CancelRegistration(CancelRegistration&& o) noexcept : _state(std::move(o._state)), _id(o._id) { o._id = 0; }
    CancelRegistration& operator=(CancelRegistration&& o) noexcept {
        if (this != &o) {
            Reset();
            _state = std::move(o._state);
            _id = o._id;
            o._id = 0;
        }
        return *this;
    }
    ~CancelRegistration() { Reset(); }
    void Reset();

private:
    std::weak_ptr<detail::CancelState> _state;
    std::uint64_t _id = 0;
};

// A view of a CancellationSource; the default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : _state(std::move(s)) {}
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    // Runs at once when already cancelled.
    [[nodiscard]] CancelRegistration Register(std::function<void()> callback) const;

private:
    std::shared_ptr<detail::CancelState> _state;
};

class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<detail::CancelState>()) {}
    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->cancelled; }
    void Cancel();
    // A fresh source for the next run of a flow (the old token stays cancelled).
    void Renew() { _state = std::make_shared<detail::CancelState>(); }

private:
    std::shared_ptr<detail::CancelState> _state;
};

}  // namespace engine::tasks
