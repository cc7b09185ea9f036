#pragma once
#include "game/combat/attacks/composite_attack.h"

// Serial attack: one sub-ability hits seriesLength times within one animation. Every event goes
// to the sub-ability, so each Affect of the animation makes it hit (or shoot) again; the serial
// attack is realized when the sub-ability has been realized seriesLength times.
//
//   Activate                series = 0, the sub-ability current and activated
//   sub realized            series += 1; at seriesLength: deactivate, no current, report;
//                           before: deactivate only (it stays current for the next event)
namespace game::combat {

class SerialAttackAsset;

class SerialAttack final : public CompositeAttack {
public:
    SerialAttack(IAbilityEntry& entry, const AbilityData& data, std::shared_ptr<const SerialAttackAsset> asset);
    void Activate() override;
    void HandleEvent(const AbilityEvent& abilityEvent) override;
    void AbilityRealized(AbilityAbstract* ability) override;
    int CurrentSeries() const { return _currentSeries; }

private:
    int _seriesLength;
    int _currentSeries = 0;
};

class SerialAttackAsset final : public CompositeAttackAsset {
public:
    SerialAttackAsset(AbilityAssetValues values, AbilityReference abilityAsset, int seriesLength)
        : CompositeAttackAsset(std::move(values), std::vector<AbilityReference>{std::move(abilityAsset)}),
          _seriesLength(seriesLength) {}
    SerialAttackAsset(AbilityAssetValues values, AbilityAssetPtr abilityAsset, int seriesLength)
        : CompositeAttackAsset(std::move(values), std::vector<AbilityAssetPtr>{std::move(abilityAsset)}),
          _seriesLength(seriesLength) {}
    std::shared_ptr<AbilityAbstract> GetAbility(IAbilityEntry& entry, const AbilityData& data) const override {
        return std::make_shared<SerialAttack>(entry, data, SelfAs<SerialAttackAsset>());
    }
    int SeriesLength() const { return _seriesLength; }
    // Every Affect goes to the sub-ability, which must be realized seriesLength times.
    int AffectEventsNeeded() const override;

private:
    int _seriesLength;
};

}  // namespace game::combat
