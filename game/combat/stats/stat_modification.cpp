/*
 * Scales a modification by building a new shared one, so holders of the original are unaffected.
 */
#include "game/combat/stats/stat_modification.h"

namespace game::combat {

std::shared_ptr<const StatModification> StatModification::Multiply(float multiplier) const {
    return std::make_shared<const StatModification>(_type, _data.Multiply(multiplier));
}

}  // namespace game::combat
