#pragma once
#include <stdexcept>

namespace quillfern::navigation {

// Popping or dequeuing an empty navigator: a caller bug, reported without touching anything.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace quillfern::navigation
