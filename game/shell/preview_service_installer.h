#pragma once
#include "engine/di/container.h"
#include "engine/scene/scene.h"

namespace game::shell {

// The team and character preview of the Main scene: the service, then its zone found in the
// scene and its pool of models taken from the units configuration; the zone's formation comes
// from the formation configuration.
struct PreviewServiceInstaller {
    static void Install(engine::di::Container& c, engine::scene::Scene& scene);
};

}  // namespace game::shell
