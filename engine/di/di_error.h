#pragma once
#include <stdexcept>
#include <string>

namespace engine::di {

// Every container failure; the text names the type involved.
class DiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MissingBindingError : public DiError {
public:
    using DiError::DiError;
};

class DuplicateBindingError : public DiError {
public:
    using DiError::DiError;
};

class CircularDependencyError : public DiError {
public:
    using DiError::DiError;
};

}  // namespace engine::di
