#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/platform/platform.h"
#include "engine/tasks/task.h"

namespace orvane_sdk {

class DeviceProps;
class SdkRuntime;
class Storage;
class UserProps;

// The SDK's state: the API token, whether initialisation has run, the device properties and the
// user properties. One object of the project-wide container (not a static class), which every
// SDK module receives.
//
//   not initialised --Initialize--> initialising --done--> initialised (once per process)
//                                         |--failed--> not initialised (a later call may try again)
class Orvane {
public:
    using AppsFlyerIdGetter = std::function<std::string()>;
    using Inject = engine::di::Inject<Storage&, SdkRuntime&, const engine::platform::DeviceInfo&>;

    Orvane(Storage& storage, SdkRuntime& runtime, const engine::platform::DeviceInfo& device);
    ~Orvane();
    Orvane(const Orvane&) = delete;
    Orvane& operator=(const Orvane&) = delete;

    // Stores the token, loads the user properties and counters, then collects the device
    // properties. A second call while one runs, or after success, only logs a warning. A failure
    // leaves the SDK not initialised (not stuck "in progress") and is rethrown to the caller.
    engine::tasks::Task<void> Initialize(std::string token);
    // The attribution SDK's device-id function; set before Initialize.
    void SetAppsFlyerIdGetter(AppsFlyerIdGetter getter);

    bool IsInitialized() const { return _isInitialized; }
    bool IsInitializationInProgress() const { return _initializationInProgress; }
    const std::string& Token() const { return _token; }
    orvane_sdk::DeviceProps& DeviceProps() const { return *_deviceProps; }
    orvane_sdk::UserProps& UserProps() const { return *_userProps; }

    // What the SDK's modules build on.
    orvane_sdk::Storage& SdkStorage() const { return _storage; }
    SdkRuntime& Runtime() const { return _runtime; }

private:
    engine::tasks::Task<void> Run(std::string token);

    orvane_sdk::Storage& _storage;
    SdkRuntime& _runtime;
    bool _initializationInProgress = false;
    bool _isInitialized = false;
    std::string _token;
    std::unique_ptr<orvane_sdk::DeviceProps> _deviceProps;
    std::unique_ptr<orvane_sdk::UserProps> _userProps;
};

}  // namespace orvane_sdk
