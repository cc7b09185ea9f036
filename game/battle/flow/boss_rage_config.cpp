/*
 * Reads the boss rage bar's template reference from its record and refuses an empty one, so that a
 * configuration that loads names a template.
 */
#include "game/battle/flow/boss_rage_config.h"

#include "engine/data/data_error.h"

namespace game::battle {

BossRageConfig BossRageConfig::FromRecord(const engine::data::Field& record) {
    record.RejectUnknown({"bossRageBarTemplate"});
    BossRageConfig c;
    c.bossRageBarTemplate = record.Get<std::string>("bossRageBarTemplate");
    // The error carries the file and field pointer, which puts the message at the exact entry.
    if (c.bossRageBarTemplate.empty())
        throw engine::data::DataError(record.File(), record["bossRageBarTemplate"].Pointer(),
                                      "the boss rage bar needs a template");
    return c;
}

}  // namespace game::battle
