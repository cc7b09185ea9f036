/*
 * Forwards each container announcement to the connected callback; with none connected, a
 * registration is logged as an error, whereas an unregister or save request is dropped silently.
 */
#include "game/persistence/data_containers_event.h"

#include "engine/log/log.h"
#include "game/persistence/log_texts.h"

namespace game::persistence {

void DataContainersEvent::Register(const std::string& key, IDataContainer& instance) {
    if (_onRegister.Empty()) {
        engine::log::Error(log_texts::kNoRegistryListens, key);
        return;
    }
    _onRegister.Invoke(key, instance);
}

void DataContainersEvent::Unregister(const std::string& key) {
    if (!_onUnregister.Empty()) _onUnregister.Invoke(key);
}

void DataContainersEvent::Save(const std::string& key) {
    if (!_onSave.Empty()) _onSave.Invoke(key);
}

}  // namespace game::persistence
