#pragma once
#include <string>
#include <string_view>

namespace game::persistence {

// Where container texts go. SetValue changes the in-memory state; Save makes every change durable
// and throws when it cannot (the changes stay for the next try).
class IStorageProvider {
public:
    virtual ~IStorageProvider() = default;
    virtual void Load() = 0;
    virtual void Save() = 0;
    // The empty string when nothing is stored under the key; throws when what is stored there is
    // no text (a number, say), which the caller treats as unreadable data.
    virtual std::string GetValue(std::string_view key) const = 0;
    virtual void SetValue(std::string_view key, std::string_view value) = 0;
    // Keeps what is stored under the key, as it is (in its own type), under "<key>.unreadable".
    virtual void KeepUnreadable(std::string_view key) = 0;
};

}  // namespace game::persistence
