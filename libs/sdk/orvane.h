#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/tasks/task.h"

namespace orvane_sdk {

// The SDK's entry point, as much of it as start-up needs so far: an object of the project-wide
// container rather than a static class. Device and user properties come with the SDK itself;
// until then Initialize only stores the token and completes at once.
class Orvane {
public:
    using AppsFlyerIdGetter = std::function<std::string()>;

    void SetAppsFlyerIdGetter(AppsFlyerIdGetter getter) { _appsFlyerIdGetter = std::move(getter); }
    engine::tasks::Task<void> Initialize(std::string token) {
        _token = std::move(token);
        _isInitialized = true;
        return engine::tasks::CompletedTask();
    }

    bool IsInitialized() const { return _isInitialized; }
    const std::string& Token() const { return _token; }
    // The empty string without a getter.
    std::string GetAFID() const { return _appsFlyerIdGetter ? _appsFlyerIdGetter() : std::string(); }

private:
    AppsFlyerIdGetter _appsFlyerIdGetter;
    std::string _token;
    bool _isInitialized = false;
};

}  // namespace orvane_sdk
