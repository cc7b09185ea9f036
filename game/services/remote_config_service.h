#pragma once
#include <optional>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/tasks/task.h"
#include "game/services/i_remote_config_service.h"
#include "game/services/remote_config_defaults.h"
#include "libs/sdk/prism.h"
#include "libs/sdk/prism_config.h"

namespace game::services {

// The game's one access point to remotely tuned values. Bootstrap runs the experiments client
// once (fetch with a one-hour cache, then activate); any failure there is logged once and every
// value then comes from the shipped defaults. A key the remote configuration does not define is
// answered from the defaults too.
class RemoteConfigService final : public IRemoteConfigService {
public:
    static constexpr int kCacheDurationSeconds = 3600;
    using Interfaces = engine::di::Interfaces<IRemoteConfigService>;
    using Inject = engine::di::Inject<orvane_sdk::Prism&, const RemoteConfigDefaults&>;

    RemoteConfigService(orvane_sdk::Prism& prism, const RemoteConfigDefaults& defaults)
        : _prism(prism), _defaults(defaults) {}

    engine::tasks::Task<void> Bootstrap() override;
    orvane_sdk::ParameterVariant GetValue(std::string_view key) const override;
    // Before the bootstrap, or where no value exists, the fallback (readers that run early, such as
    // the ads' set-up after a failed remote step, must not throw).
    std::int64_t GetLongValue(std::string_view key, std::int64_t fallback) const override;

    bool IsReady() const { return _isReady; }
    bool HasRemoteConfig() const { return _prismConfig.has_value(); }

private:
    orvane_sdk::Prism& _prism;
    std::optional<orvane_sdk::PrismConfig> _prismConfig;
    const RemoteConfigDefaults& _defaults;
    bool _isReady = false;
};

}  // namespace game::services
