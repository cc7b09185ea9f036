#pragma once

namespace game::services {

// Stand-in until tutorials are built: created eagerly, shows no hint.
class TutorialManagerStandIn final {};

}  // namespace game::services
