#pragma once
#include <exception>
#include <optional>
#include <string>

namespace game::shell {

// How start-up went, for whoever runs the game: a failed bootstrap or game start is logged by its
// task, and recorded here so that a headless run can end with the error instead of waiting on a
// splash that will never go.
class StartupStatus {
public:
    void Fail(const std::string& step, std::exception_ptr error);
    // "<step>: <message>" of the first failure.
    const std::optional<std::string>& Failure() const { return _failure; }
    // The first failure itself, to tell content errors from the others.
    std::exception_ptr Error() const { return _error; }

private:
    std::optional<std::string> _failure;
    std::exception_ptr _error;
};

}  // namespace game::shell
