#pragma once
#include <cstdint>
#include <string_view>

#include "engine/tasks/task.h"
#include "libs/sdk/prism_config.h"

namespace game::services {

// Remote parameters; readable once Bootstrap has finished.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    virtual engine::tasks::Task<void> Bootstrap() = 0;
    // The remote value of `key`, else the shipped default's; before Bootstrap has finished it
    // throws "You have to bootstrap RemoteConfig first".
    virtual orvane_sdk::ParameterVariant GetValue(std::string_view key) const = 0;
    // A parameter read as a 64-bit integer; `fallback` where nothing (remote or built in) gives one.
    virtual std::int64_t GetLongValue(std::string_view key, std::int64_t fallback) const {
        (void)key;
        return fallback;
    }
};

}  // namespace game::services
