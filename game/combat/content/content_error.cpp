/*
 * The message is joined before the parts are moved into the members, because the base class is
 * initialised first.
 */
#include "game/combat/content/content_error.h"

namespace game::combat::content {

ContentError::ContentError(std::string file, std::string field, std::string problem)
    : std::runtime_error(file + ": " + field + ": " + problem),
      _file(std::move(file)),
      _field(std::move(field)),
      _problem(std::move(problem)) {}

}  // namespace game::combat::content
