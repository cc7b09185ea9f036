#pragma once
#include <string>

#include "engine/data/field.h"

namespace game::shell {

// Where the connectivity probe looks: a small plain file whose successful retrieval means the
// device is online. Designer-set in data/config, overridden by --status-url.
struct NetworkStatusSettings {
    std::string statusUrl;

    static NetworkStatusSettings FromRecord(const engine::data::Field& root);
};

}  // namespace game::shell
