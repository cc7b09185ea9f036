/*
 * Reads the probe's address from a record and rejects keys other than statusUrl.
 */
#include "game/shell/network_status_settings.h"

namespace game::shell {

NetworkStatusSettings NetworkStatusSettings::FromRecord(const engine::data::Field& root) {
    root.RejectUnknown({"statusUrl"});
    return {root.Get<std::string>("statusUrl")};
}

}  // namespace game::shell
