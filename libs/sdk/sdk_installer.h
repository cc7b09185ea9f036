#pragma once
#include "engine/di/container.h"

namespace orvane_sdk {

// Binds the SDK core into the project-wide container: its storage, its runtime and the Orvane
// state. The container must also hold the main loop, the web client, the wall clock, the
// preferences, the device facts and the SdkSettings.
struct SdkInstaller {
    static void Install(engine::di::Container& container);
};

}  // namespace orvane_sdk
