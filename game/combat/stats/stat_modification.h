#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/combat/stats/stat_type.h"

namespace game::combat {

// One contribution to one stat. Immutable once built and shared freely: lists hold
// shared_ptr<const StatModification>, and removal compares those pointers, so two modifications
// with equal values are still two different modifications.
class StatModification {
public:
    // Names one of the three parts.
    enum class DataType : std::int32_t { Add = 0, Mpl = 1, Apl = 2 };

    struct Data {
        float add = 0;  // additive part
        float mpl = 0;  // multiplier part, summed over a base of 1
        float amp = 0;  // amplifier part, each multiplies by 1 + amp

        constexpr Data() = default;
        constexpr explicit Data(float value) : add(value) {}
        constexpr Data(float add_, float mpl_, float amp_) : add(add_), mpl(mpl_), amp(amp_) {}
        constexpr Data(DataType type, float value) {
            switch (type) {
                case DataType::Mpl: mpl = value; break;
                case DataType::Apl: amp = value; break;
                default: add = value; break;
            }
        }
        constexpr Data Multiply(float multiplier) const { return {add * multiplier, mpl * multiplier, amp * multiplier}; }
        constexpr bool operator==(const Data&) const = default;
    };

    // GlobalDamage with every part 0.
    constexpr StatModification() = default;
    constexpr StatModification(StatType type, Data data) : _type(type), _data(data) {}
    // add = value, the other parts 0 (base stats from the tables, the heal of a restored unit).
    constexpr StatModification(StatType type, float value) : _type(type), _data(value) {}

    constexpr StatType Type() const { return _type; }
    constexpr const Data& GetData() const { return _data; }
    constexpr float Add() const { return _data.add; }
    constexpr float Mpl() const { return _data.mpl; }
    constexpr float Amp() const { return _data.amp; }

    // Mpl -> mpl, Apl -> amp, anything else -> add.
    constexpr float GetValue(DataType type) const {
        switch (type) {
            case DataType::Mpl: return _data.mpl;
            case DataType::Apl: return _data.amp;
            default: return _data.add;
        }
    }

    // A new modification of the same type with every part multiplied.
    std::shared_ptr<const StatModification> Multiply(float multiplier) const;

private:
    StatType _type = StatType::GlobalDamage;
    Data _data;
};

using StatModificationPtr = std::shared_ptr<const StatModification>;
using StatModificationList = std::vector<StatModificationPtr>;

inline StatModificationPtr MakeStat(StatType type, float add) { return std::make_shared<const StatModification>(type, add); }
inline StatModificationPtr MakeStat(StatType type, float add, float mpl, float amp) {
    return std::make_shared<const StatModification>(type, StatModification::Data(add, mpl, amp));
}
inline StatModificationPtr MakeStat(StatType type, StatModification::Data data) {
    return std::make_shared<const StatModification>(type, data);
}

}  // namespace game::combat
