#pragma once
#include <stdexcept>
#include <string>

namespace game::combat::content {

// A content file that cannot be used: names the file, the field (a path such as
// "stats[1].type", or "(document)") and what is wrong with it.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string field, std::string problem);
    const std::string& File() const { return _file; }
    const std::string& Field() const { return _field; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _file;
    std::string _field;
    std::string _problem;
};

}  // namespace game::combat::content
