#pragma once
#include <optional>
#include <string>

#include "engine/di/lifecycle.h"
#include "game/persistence/data_containers_event.h"
#include "game/persistence/i_data_container.h"

namespace game::persistence {

// Base of every data container: announces itself on Initialize, leaves on Dispose, and asks the
// registry to write it on Save. A dependency-injection container calls Initialize after creating it
// and Dispose at teardown. Every container writes its own JSON, so ToJson and FromJson stay
// abstract here.
class AbstractDataContainer : public IDataContainer,
                              public engine::di::IInitializable,
                              public engine::di::IDisposable {
public:
    explicit AbstractDataContainer(DataContainersEvent& events) : _events(events) {}
    // A container destroyed without Dispose still leaves the registry, which must never keep a
    // pointer to a dead object.
    ~AbstractDataContainer() override;
    AbstractDataContainer(const AbstractDataContainer&) = delete;
    AbstractDataContainer& operator=(const AbstractDataContainer&) = delete;

    std::string Key() const override { return "AbstractDataContainer"; }
    void Initialize() override;
    void Dispose() override;
    void Save() override;

    bool IsRegistered() const { return _registeredKey.has_value(); }

private:
    DataContainersEvent& _events;
    // The key it registered under: Key() is virtual and cannot be asked again from the destructor.
    std::optional<std::string> _registeredKey;
};

}  // namespace game::persistence
