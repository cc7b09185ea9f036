#pragma once
#include <stdexcept>
#include <string>

namespace engine::scene {

// A scene or template file that cannot be built as written. The text names the file and, where
// known, the object path, the component type and the field, so a designer can act on it.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::scene
