#pragma once
#include <string>

#include "engine/signals/callback.h"
#include "game/persistence/i_data_container.h"

namespace game::persistence {

// The three announcements through which containers reach the registry without knowing it, so a
// container made by any scene's container is still persisted by the one registry. One instance
// lives in the project-wide container and outlives every data container.
class DataContainersEvent {
public:
    using RegisterEvent = engine::signals::Callback<const std::string&, IDataContainer&>;
    using KeyEvent = engine::signals::Callback<const std::string&>;

    DataContainersEvent() = default;
    DataContainersEvent(const DataContainersEvent&) = delete;
    DataContainersEvent& operator=(const DataContainersEvent&) = delete;

    RegisterEvent& OnRegister() { return _onRegister; }
    KeyEvent& OnUnregister() { return _onUnregister; }
    KeyEvent& OnSave() { return _onSave; }

    // Nobody listening means the container would silently never be loaded or written: logged.
    void Register(const std::string& key, IDataContainer& instance);
    void Unregister(const std::string& key);
    void Save(const std::string& key);

private:
    RegisterEvent _onRegister;
    KeyEvent _onUnregister;
    KeyEvent _onSave;
};

}  // namespace game::persistence
