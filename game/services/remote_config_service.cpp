/*
 * Answers parameter lookups from the activated remote configuration first and from the shipped
 * defaults second. Bootstrap must have finished before GetValue is called, while GetLongValue may
 * be called at any time.
 */
#include "game/services/remote_config_service.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/log/log.h"
#include "game/services/log_texts.h"

namespace game::services {

engine::tasks::Task<void> RemoteConfigService::Bootstrap() {
    try {
        _prism.Initialize();
        co_await _prism.FetchConfig(kCacheDurationSeconds);
        _prismConfig = co_await _prism.Activate();
    } catch (const std::exception& e) {
        engine::log::Error(log_texts::kRemoteConfigFailed, e.what());
    }
    // Reached after a failure as well, when _prismConfig is still empty and lookups go to the
    // defaults.
    _isReady = true;
}

orvane_sdk::ParameterVariant RemoteConfigService::GetValue(std::string_view key) const {
    if (!_isReady) throw std::logic_error(std::string(log_texts::kRemoteConfigNotBootstrapped));
    if (_prismConfig && _prismConfig->HasValue(key)) return _prismConfig->GetValue(key);
    try {
        const nlohmann::ordered_json& defaults = _defaults.AsJson();
        const auto it = defaults.find(key);
        if (it == defaults.end()) return orvane_sdk::ParameterVariant(nullptr);
        // Defaults are handed over as text: the number 30 becomes "30", a list its JSON dump.
        return orvane_sdk::ParameterVariant(it->is_string() ? it->get<std::string>() : it->dump());
    } catch (const std::exception& e) {
        engine::log::Error(log_texts::kRemoteConfigDefaultsUnreadable, e.what());
        return orvane_sdk::ParameterVariant(0);
    }
}

std::int64_t RemoteConfigService::GetLongValue(std::string_view key, std::int64_t fallback) const {
    // Checked first because GetValue would throw here.
    if (!_isReady) return fallback;
    const orvane_sdk::ParameterVariant value = GetValue(key);
    return value.HasValue() ? value.LongValue() : fallback;
}

}  // namespace game::services
