/*
 * Storage provider made of two maps: SetValue and GetValue work on values, while Save copies
 * values over durable, so a test can compare what was written with what would survive a restart.
 */
#pragma once
#include <map>
#include <stdexcept>
#include <string>

#include "game/persistence/i_storage_provider.h"

namespace test_fakes {

// Keeps values in memory, remembers what the last successful Save made durable, and can fail.
class FakeStorageProvider final : public game::persistence::IStorageProvider {
public:
    void Load() override { ++loads; }
    void Save() override {
        ++saveCalls;
        // Thrown before the copy, so a failed save still counts in saveCalls while durable keeps
        // the last successful state.
        if (failSaves) throw std::runtime_error("disk full");
        durable = values;
    }
    std::string GetValue(std::string_view key) const override {
        auto it = values.find(std::string(key));
        return it == values.end() ? std::string() : it->second;
    }
    void SetValue(std::string_view key, std::string_view value) override {
        ++setCalls;
        values[std::string(key)] = std::string(value);
    }
    // Goes through SetValue, so it also raises setCalls, and a missing key still gets an entry
    // holding the empty text.
    void KeepUnreadable(std::string_view key) override { SetValue(std::string(key) + ".unreadable", GetValue(key)); }

    std::map<std::string, std::string> values;
    std::map<std::string, std::string> durable;
    int loads = 0;
    int saveCalls = 0;
    int setCalls = 0;
    bool failSaves = false;
};

}  // namespace test_fakes
