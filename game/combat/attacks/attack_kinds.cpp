#include "game/combat/attacks/attack_kinds.h"

#include "game/combat/attacks/instant_attack.h"

namespace game::combat {

void RegisterInstantAttackKinds(content::AbilityKindRegistry& registry, const AttackKindContext& context) {
    registry.Register({"instant", {}, [](AbilityAssetValues values, const engine::data::Field&) {
                           return std::shared_ptr<AbilityAsset>(std::make_shared<InstantAttackAsset>(std::move(values)));
                       }});
    registry.Register({"mass_instant", {}, [](AbilityAssetValues values, const engine::data::Field&) {
                           return std::shared_ptr<AbilityAsset>(
                               std::make_shared<MassInstantAttackAsset>(std::move(values)));
                       }});
    engine::random::IRandom* random = &context.random;
    registry.Register({"random_instant", {}, [random](AbilityAssetValues values, const engine::data::Field&) {
                           return std::shared_ptr<AbilityAsset>(
                               std::make_shared<RandomInstantAttackAsset>(std::move(values), *random));
                       }});
}

void RegisterAttackKinds(content::AbilityKindRegistry& registry, const AttackKindContext& context) {
    RegisterInstantAttackKinds(registry, context);
}

}  // namespace game::combat
