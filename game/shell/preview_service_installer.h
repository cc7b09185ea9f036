#pragma once
#include "engine/di/container.h"
#include "engine/scene/scene.h"

namespace game::shell {

// The team and character preview of the Main scene: its zone found in the scene, its models
// taken from the units configuration and its formation from the formation configuration.
struct PreviewServiceInstaller {
    static void Install(engine::di::Container& c, engine::scene::Scene& scene);
};

}  // namespace game::shell
