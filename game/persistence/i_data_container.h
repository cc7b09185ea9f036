#pragma once
#include <string>

namespace game::persistence {

// A persisted service object: one storage key and the whole state as one JSON text.
class IDataContainer {
public:
    virtual ~IDataContainer() = default;

    virtual std::string Key() const = 0;
    // Asks for the current state to be written (the registry does it at once and flushes later).
    virtual void Save() = 0;
    virtual std::string ToJson() const = 0;
    // Replaces the state. An empty text means nothing is stored: fall back to the defaults. A text
    // that cannot be read throws; the registry then keeps a copy of it and loads the defaults.
    virtual void FromJson(const std::string& value) = 0;
};

}  // namespace game::persistence
