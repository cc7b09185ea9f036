#include "game/persistence/abstract_data_container.h"

namespace game::persistence {

AbstractDataContainer::~AbstractDataContainer() {
    if (_registeredKey) _events.Unregister(*std::exchange(_registeredKey, std::nullopt));
}

void AbstractDataContainer::Initialize() {
    // Registration loads the stored text, so a second Initialize would reload over live state.
    if (_registeredKey) return;
    _registeredKey = Key();
    _events.Register(*_registeredKey, *this);
}

void AbstractDataContainer::Dispose() {
    if (!_registeredKey) return;
    _events.Unregister(*std::exchange(_registeredKey, std::nullopt));
}

void AbstractDataContainer::Save() { _events.Save(Key()); }

}  // namespace game::persistence
