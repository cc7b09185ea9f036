/*
 * Smallest useful data container: ToJson wraps one text as {"v":"..."} and FromJson cuts it out
 * again, with switches to make either direction fail and a record of the texts it was given.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "game/persistence/abstract_data_container.h"

namespace test_fakes {

// A container whose state is one text; "garbage" cannot be read, like any malformed record.
class TestContainer final : public game::persistence::AbstractDataContainer {
public:
    TestContainer(game::persistence::DataContainersEvent& events, std::string key, std::string value = "default")
        : AbstractDataContainer(events), value(std::move(value)), _key(std::move(key)) {}

    std::string Key() const override { return _key; }
    std::string ToJson() const override {
        if (failToJson) throw std::runtime_error("cannot serialise " + _key);
        return "{\"v\":\"" + value + "\"}";
    }
    // The cut goes by position, without parsing: {"v":"abc"} has 11 characters, so it takes 11 - 8
    // = 3 characters from offset 6.
    void FromJson(const std::string& text) override {
        // Recorded before the check, so a text that fails to load is listed too, and value then
        // keeps its earlier content.
        loadedTexts.push_back(text);
        if (text == "garbage") throw std::runtime_error("not JSON");
        if (text.empty()) {
            value = "default";
            return;
        }
        // {"v":"x"} -> x
        value = text.substr(6, text.size() - 8);
    }

    std::string value;
    bool failToJson = false;
    std::vector<std::string> loadedTexts;

private:
    std::string _key;
};

}  // namespace test_fakes
