/*
 * Owns the device and user properties and runs the SDK's start-up. Initialize turns away repeated
 * calls with a finished task; otherwise Run does the work and moves the two state flags.
 */
#include "libs/sdk/orvane.h"

#include <exception>

#include "engine/log/log.h"
#include "libs/sdk/device_props.h"
#include "libs/sdk/log_texts.h"
#include "libs/sdk/sdk_runtime.h"
#include "libs/sdk/storage.h"
#include "libs/sdk/user_props.h"

namespace orvane_sdk {

Orvane::Orvane(orvane_sdk::Storage& storage, SdkRuntime& runtime, const engine::platform::DeviceInfo& device)
    : _storage(storage),
      _runtime(runtime),
      _deviceProps(std::make_unique<orvane_sdk::DeviceProps>(storage, runtime, device)),
      _userProps(std::make_unique<orvane_sdk::UserProps>(storage, runtime)) {}

// Defined here because the header only forward-declares the types its unique_ptrs delete.
Orvane::~Orvane() = default;

void Orvane::SetAppsFlyerIdGetter(AppsFlyerIdGetter getter) { _deviceProps->SetAppsFlyerIdGetter(std::move(getter)); }

engine::tasks::Task<void> Orvane::Initialize(std::string token) {
    if (_isInitialized) {
        engine::log::Warning(log_texts::kAlreadyInitialized);
        return engine::tasks::CompletedTask();
    }
    if (_initializationInProgress) {
        engine::log::Warning(log_texts::kInitializationInProgress);
        return engine::tasks::CompletedTask();
    }
    return Run(std::move(token));
}

engine::tasks::Task<void> Orvane::Run(std::string token) {
    _initializationInProgress = true;
    _token = std::move(token);
    // The exception is held so that success and failure both pass the line that clears the
    // progress flag. Without this a failed start would turn away each later call.
    std::exception_ptr failure;
    try {
        _userProps->Initialize();
        co_await _deviceProps->Initialize();
    } catch (...) {
        failure = std::current_exception();
    }
    _initializationInProgress = false;
    // The caller logs it; the flag is already clear, so a later call may try again.
    if (failure) std::rethrow_exception(failure);
    // Reached only without a failure. The token, in contrast, is already set while Run is working
    // and stays set after a failure, until the next attempt replaces it.
    _isInitialized = true;
}

}  // namespace orvane_sdk
