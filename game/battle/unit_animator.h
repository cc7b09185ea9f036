#pragma once
#include <cstdint>
#include <string_view>

#include "engine/animation/string_hash.h"

namespace game::battle {

// An animator parameter: its name, and its hash, computed once.
struct AnimatorParameter {
    std::string_view name;
    std::uint32_t hash;
    constexpr explicit AnimatorParameter(std::string_view n) : name(n), hash(engine::animation::StringToHash(n)) {}
};

// The animator parameters a unit drives. "hit" is declared and driven by nothing.
namespace UnitAnimationParams {
inline constexpr AnimatorParameter AbilityUse{"ability"};  // trigger
inline constexpr AnimatorParameter AbilityID{"id"};        // integer
inline constexpr AnimatorParameter Death{"death"};         // trigger
inline constexpr AnimatorParameter Dissolve{"dissolve"};   // bool
inline constexpr AnimatorParameter Revive{"revive"};       // bool
inline constexpr AnimatorParameter Hit{"hit"};
inline constexpr AnimatorParameter IsBattle{"isBattle"};   // bool
inline constexpr AnimatorParameter IsMove{"isMove"};       // bool
inline constexpr AnimatorParameter Victory{"victory"};     // trigger
inline constexpr AnimatorParameter SpeedMultiplier{"speedMultiplier"};  // float
}  // namespace UnitAnimationParams

// What a unit asks of its model's animator: the engine's animator (through the model), or a
// recording fake in tests.
class IUnitAnimator {
public:
    virtual ~IUnitAnimator() = default;
    virtual void SetTrigger(const AnimatorParameter& parameter) = 0;
    virtual void SetBool(const AnimatorParameter& parameter, bool value) = 0;
    virtual void SetInteger(const AnimatorParameter& parameter, std::int32_t value) = 0;
    virtual void SetFloat(const AnimatorParameter& parameter, float value) = 0;
    // Back to the controller's defaults: entry state, parameters, no held trigger.
    virtual void Reset() = 0;
};

}  // namespace game::battle
