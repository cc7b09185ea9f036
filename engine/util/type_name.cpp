/*
 * Hands out type ids counting up from zero, atomically across threads.
 */
#include "engine/util/type_name.h"

#include <atomic>

namespace engine::util {
std::size_t NextTypeId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
}  // namespace engine::util
