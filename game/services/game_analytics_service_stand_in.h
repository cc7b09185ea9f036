#pragma once

namespace game::services {

// Stand-in until the game's analytics events are built: created eagerly, listens to nothing.
class GameAnalyticsServiceStandIn final {};

}  // namespace game::services
