#include "game/shell/startup_status.h"

#include <stdexcept>

namespace game::shell {

void StartupStatus::Fail(const std::string& step, std::exception_ptr error) {
    // The first failure wins, so message and exception always describe the same one.
    if (_failure) return;
    _error = error;
    std::string message = "unknown error";
    try {
        // Rethrowing is how the text is reached; a null or non-standard exception keeps "unknown
        // error".
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    _failure = step + ": " + message;
}

}  // namespace game::shell
