#pragma once
#include "engine/assets/asset_system.h"
#include "engine/di/container.h"
#include "game/services/analytics_config.h"

namespace game::shell {

// The designer-set configuration assets of data/config, read through the asset system and bound
// as instances. The table data service is bound first: the balance configurations are injected
// with it at start. Every file is read (and checked) before anything is bound; the tuning panel
// gets the game and slot machine configurations before the rest of the game can read them; the
// game's own configuration assets are bound first, in a fixed order, and the sections, checks and
// desktop-only settings after them.
class ConfigsInstaller {
public:
    static void Install(engine::di::Container& container, engine::assets::AssetSystem& assets,
                        services::AnalyticsConfig::EnvironmentReader getEnv);
};

}  // namespace game::shell
