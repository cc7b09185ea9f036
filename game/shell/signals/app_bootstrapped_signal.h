#pragma once

namespace Services::Bootstrap::Signals {

// The last step of start-up: every project-wide service is ready and the Main scene is loaded.
class AppBootstrappedSignal {};

}  // namespace Services::Bootstrap::Signals
