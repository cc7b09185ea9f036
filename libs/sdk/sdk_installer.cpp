/*
 * Binds the SDK's three core types as singletons, so whatever the container resolves shares one of
 * each.
 */
#include "libs/sdk/sdk_installer.h"

#include "libs/sdk/orvane.h"
#include "libs/sdk/sdk_runtime.h"
#include "libs/sdk/storage.h"

namespace orvane_sdk {

void SdkInstaller::Install(engine::di::Container& c) {
    c.Bind<Storage>().AsSingle();
    c.Bind<SdkRuntime>().AsSingle();
    c.Bind<Orvane>().AsSingle();
}

}  // namespace orvane_sdk
