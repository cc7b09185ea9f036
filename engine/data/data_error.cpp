/*
 * Joins file, pointer and problem into the message of the exception.
 */
#include "engine/data/data_error.h"

namespace engine::data {

namespace {

std::string Describe(const std::string& file, const std::string& pointer, const std::string& problem) {
    return pointer.empty() ? file + ": " + problem : file + ": " + pointer + ": " + problem;
}

}  // namespace

// The base is initialised before the members, so the message is built before the strings are moved
// from.
DataError::DataError(std::string file, std::string pointer, std::string problem)
    : std::runtime_error(Describe(file, pointer, problem)),
      _file(std::move(file)),
      _pointer(std::move(pointer)),
      _problem(std::move(problem)) {}

}  // namespace engine::data
