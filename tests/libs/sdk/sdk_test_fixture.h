#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "engine/net/fake_web_client.h"
#include "engine/platform/platform.h"
#include "engine/storage/preferences.h"
#include "libs/sdk/sdk_runtime.h"
#include "libs/sdk/sdk_settings.h"
#include "libs/sdk/storage.h"

namespace sdk_test {

// Preferences that count the writes of each key.
class CountingPreferences final : public engine::storage::MemoryPreferences {
public:
    void SetString(std::string_view key, std::string_view value) override {
        ++writes[std::string(key)];
        MemoryPreferences::SetString(key, value);
    }
    void SetInt(std::string_view key, std::int64_t value) override {
        ++writes[std::string(key)];
        MemoryPreferences::SetInt(key, value);
    }
    int Writes(std::string_view key) const {
        auto it = writes.find(std::string(key));
        return it == writes.end() ? 0 : it->second;
    }
    std::map<std::string, int> writes;
};

// What every SDK object runs on, in virtual time: a loop, scripted web answers, a manual wall
// clock, preferences in memory.
struct SdkWorld {
    SdkWorld() {
        settings.remoteConfigOrigin = "https://config.test";
        settings.collectorOrigin = "https://collector.test";
        device.appVersion = "1.2.3";
        device.model = "Test Machine";
        device.vendor = "Test Vendor";
        device.osName = "Linux";
        device.osVersion = "6.1.0-test";
        device.locale = "pt-BR";
        device.language = "pt";
        device.country = "BR";
        device.deviceId = "8d3c6f7e-1a2b-4c3d-8e9f-0a1b2c3d4e5f";
        device.screenWidth = 0;
        device.screenHeight = 0;
        device.dpi = 0;
    }

    // Virtual frames of 1/60 s until `seconds` of game time have passed.
    void Run(double seconds) { loop.RunSeconds(seconds); }

    engine::loop::MainLoop loop;
    engine::net::FakeWebClient web{loop};
    engine::loop::ManualWallClock clock;
    CountingPreferences preferences;
    orvane_sdk::SdkSettings settings;
    engine::platform::DeviceInfo device;
    orvane_sdk::Storage storage{preferences};
    orvane_sdk::SdkRuntime runtime{loop, web, clock, settings};
};

}  // namespace sdk_test
