#pragma once
#include <exception>
#include <memory>
#include <string>

namespace engine::scene {

// The progress of one scene load or unload. Like an engine's asynchronous operation it is polled:
// callers test IsDone() once a frame. It never completes in the frame it was started.
class SceneOperation {
public:
    struct State {
        std::string sceneName;
        bool done = false;
        std::exception_ptr error;
    };

    SceneOperation() = default;
    explicit SceneOperation(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool Valid() const { return static_cast<bool>(_state); }
    bool IsDone() const { return _state && _state->done; }
    bool Failed() const { return IsDone() && _state->error; }
    std::exception_ptr Error() const { return _state ? _state->error : nullptr; }
    // Rethrows the failure of a finished operation; does nothing otherwise.
    void ThrowIfFailed() const {
        if (Failed()) std::rethrow_exception(_state->error);
    }
    const std::string& SceneName() const { return _state->sceneName; }

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine::scene
