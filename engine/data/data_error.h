#pragma once
#include <stdexcept>
#include <string>

namespace engine::data {

// Designer data or a stored value that cannot be used as written. The message is
// "file: /json/pointer: problem": the file (a data reference, a path or a storage key), the
// RFC 6901 pointer of the value at fault, and what is wrong with it. A problem with the file as a
// whole (it cannot be opened, it is empty) has no pointer and reads "file: problem".
class DataError : public std::runtime_error {
public:
    DataError(std::string file, std::string pointer, std::string problem);

    const std::string& File() const { return _file; }
    const std::string& Pointer() const { return _pointer; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _file;
    std::string _pointer;
    std::string _problem;
};

}  // namespace engine::data
