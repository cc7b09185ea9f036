/*
 * Keeps behaviour factories by type name, throwing on an empty or repeated name before the map
 * changes. Find's pointer stays good as more types register, since a std::map never moves its
 * elements.
 */
#include "engine/animation/state_behaviour.h"

#include <stdexcept>

namespace engine::animation {

void StateBehaviourRegistry::Register(std::string name, Factory make) {
    if (name.empty()) throw std::invalid_argument("a state behaviour needs a type name");
    if (_types.contains(name)) throw std::invalid_argument("state behaviour type '" + name + "' is registered twice");
    _types.emplace(std::move(name), std::move(make));
}

const StateBehaviourRegistry::Factory* StateBehaviourRegistry::Find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

}  // namespace engine::animation
