/*
 * Registers one factory per attack kind, through which an ability definition read from data
 * becomes the matching asset. A registration holds the kind's name, the names of the fields it
 * adds and a lambda that takes the common values and the definition. The lambdas read their own
 * fields through the helpers here, so a bad value is reported at the field it stands in.
 * Composites leave here knowing their sub-abilities by name alone; ResolveReferences has to supply
 * the assets before they can be used. The random and multiple kinds keep a pointer to the
 * generator or scheduler, which must outlive the registry and the assets made.
 */
#include "game/combat/attacks/attack_kinds.h"

#include <fmt/format.h>

#include "game/combat/attacks/complex_attack.h"
#include "game/combat/attacks/instant_attack.h"
#include "game/combat/attacks/multiple_attack.h"
#include "game/combat/attacks/range_attack.h"
#include "game/combat/attacks/serial_attack.h"

namespace game::combat {
namespace {

using engine::data::Field;

// The order of the list is kept, because the position is the combo value less one: the second
// entry flies for combo 2. The expected count goes to Elements along with the reason for it.
std::vector<ProjectileCombo> ReadProjectiles(const Field& definition) {
    const Field list = definition["projectiles"];
    std::vector<ProjectileCombo> out;
    for (const Field& e : list.Elements(kProjectileComboCount, "one projectile per combo value")) {
        out.push_back(e.As<ProjectileCombo>());
    }
    return out;
}

// Keeps the field's pointer next to the name, so the reference still knows where in the data it
// was written once the field is gone. An empty name is refused here, while that field is at hand.
AbilityReference ReadReference(const Field& f) {
    AbilityReference r{f.AsString(), f.Pointer()};
    if (r.name.empty()) f.Fail("names no ability");
    return r;
}

}  // namespace

void RegisterInstantAttackKinds(content::AbilityKindRegistry& registry, const AttackKindContext& context) {
    registry.Register({"instant", {}, [](AbilityAssetValues values, const Field&) {
                           return std::shared_ptr<AbilityAsset>(std::make_shared<InstantAttackAsset>(std::move(values)));
                       }});
    registry.Register({"mass_instant", {}, [](AbilityAssetValues values, const Field&) {
                           return std::shared_ptr<AbilityAsset>(
                               std::make_shared<MassInstantAttackAsset>(std::move(values)));
                       }});
    // The lambda captures the generator's own address and not the context, which is a parameter
    // and may be gone by the time a definition is read.
    engine::random::IRandom* random = &context.random;
    registry.Register({"random_instant", {}, [random](AbilityAssetValues values, const Field&) {
                           return std::shared_ptr<AbilityAsset>(
                               std::make_shared<RandomInstantAttackAsset>(std::move(values), *random));
                       }});
}

void RegisterRangeAttackKinds(content::AbilityKindRegistry& registry, const AttackKindContext& context) {
    // Moving values in the same call that reads the projectiles is sound in either evaluation
    // order, since ReadProjectiles looks at the definition alone.
    registry.Register({"range", {"projectiles"}, [](AbilityAssetValues values, const Field& d) {
                           return std::shared_ptr<AbilityAsset>(
                               std::make_shared<RangeAttackAsset>(std::move(values), ReadProjectiles(d)));
                       }});
    registry.Register({"mass_range", {"projectiles"}, [](AbilityAssetValues values, const Field& d) {
                           return std::shared_ptr<AbilityAsset>(
                               std::make_shared<MassRangeAttackAsset>(std::move(values), ReadProjectiles(d)));
                       }});
    engine::random::IRandom* random = &context.random;
    registry.Register({"random_range", {"projectiles"}, [random](AbilityAssetValues values, const Field& d) {
                           return std::shared_ptr<AbilityAsset>(
                               std::make_shared<RandomRangeAttackAsset>(std::move(values), ReadProjectiles(d), *random));
                       }});
}

void RegisterCompositeAttackKinds(content::AbilityKindRegistry& registry, const AttackKindContext& context) {
    registry.Register({"serial", {"abilityAsset", "seriesLength"}, [](AbilityAssetValues values, const Field& d) {
                           AbilityReference sub = ReadReference(d["abilityAsset"]);
                           // A series of 0 is refused while loading; 1 is the shortest allowed.
                           const int length = d.Get<int>("seriesLength", engine::data::AtLeast(1));
                           return std::shared_ptr<AbilityAsset>(
                               std::make_shared<SerialAttackAsset>(std::move(values), std::move(sub), length));
                       }});
    engine::tasks::Scheduler* scheduler = &context.scheduler;
    registry.Register({"multiple", {"abilityAsset", "targetRealizationDelay"},
                       [scheduler](AbilityAssetValues values, const Field& d) {
                           AbilityReference sub = ReadReference(d["abilityAsset"]);
                           // A delay of 0 is allowed; the rounds then still go through the
                           // scheduler's wait between hits.
                           const float delay =
                               d.Get<float>("targetRealizationDelay", engine::data::NonNegative<float>());
                           return std::shared_ptr<AbilityAsset>(std::make_shared<MultipleAttackAsset>(
                               std::move(values), std::move(sub), delay, *scheduler));
                       }});
    registry.Register({"complex", {"abilitiesAssets"}, [](AbilityAssetValues values, const Field& d) {
                           const Field list = d["abilitiesAssets"];
                           std::vector<AbilityReference> subs;
                           for (const Field& e : list.Elements()) subs.push_back(ReadReference(e));
                           // The loop accepts an empty list without complaint, so emptiness is
                           // checked after it. The error is put on the list itself, as there is no
                           // element to blame.
                           if (subs.empty()) list.Fail("a complex attack names at least one ability");
                           return std::shared_ptr<AbilityAsset>(
                               std::make_shared<ComplexAttackAsset>(std::move(values), std::move(subs)));
                       }});
}

// The three groups register different names and none relies on another having run first.
void RegisterAttackKinds(content::AbilityKindRegistry& registry, const AttackKindContext& context) {
    RegisterInstantAttackKinds(registry, context);
    RegisterRangeAttackKinds(registry, context);
    RegisterCompositeAttackKinds(registry, context);
}

}  // namespace game::combat
