/*
 * Keeps the ability kinds in registration order and looks them up by name with a linear scan.
 */
#include "game/combat/content/ability_kind_registry.h"

#include <stdexcept>

namespace game::combat::content {

void AbilityKindRegistry::Register(AbilityKind kind) {
    if (kind.name.empty()) throw std::invalid_argument("ability kind without a name");
    if (!kind.make) throw std::invalid_argument("ability kind '" + kind.name + "' without a factory");
    // Names stay unique, so the first match in Find is the only one.
    if (Find(kind.name)) throw std::invalid_argument("ability kind '" + kind.name + "' registered twice");
    _kinds.push_back(std::move(kind));
}

// The result points into the vector, so a later Register may invalidate it.
const AbilityKind* AbilityKindRegistry::Find(std::string_view name) const {
    for (const auto& k : _kinds)
        if (k.name == name) return &k;
    return nullptr;
}

std::vector<std::string> AbilityKindRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& k : _kinds) out.push_back(k.name);
    return out;
}

}  // namespace game::combat::content
