#pragma once
#include <string>
#include <utility>

namespace game::model {

// One owned character. Level and tier are stored zero-based; the Actual numbers are the ones shown.
// Shared by reference (the active team holds the very objects of the roster), so signals carry a
// shared pointer to it.
class UnitData {
public:
    UnitData() = default;
    UnitData(std::string id, int level, int tier) : _id(std::move(id)), _level(level), _tier(tier) {}
    UnitData(std::string id, int level, int tier, int cardsCount)
        : _id(std::move(id)), _level(level), _tier(tier), _cardsCount(cardsCount) {}

    const std::string& Id() const { return _id; }
    int Level() const { return _level; }
    int Tier() const { return _tier; }
    int CardsCount() const { return _cardsCount; }

    int GetActualLevel() const { return _level + 1; }
    int GetActualTier() const { return _tier + 1; }

    void SetLevel(int value) { _level = value; }
    void SetTier(int value) { _tier = value; }
    void SetCardsCount(int value) { _cardsCount = value; }
    // No bounds: callers check costs and card counts before they change a unit.
    void IncreaseLevel(int value) { _level += value; }
    void IncreaseTier(int value) { _tier += value; }
    void IncreaseCardsCount(int value) { _cardsCount += value; }
    void DecreaseLevel(int value) { _level -= value; }
    void DecreaseTier(int value) { _tier -= value; }
    void DecreaseCardsCount(int value) { _cardsCount -= value; }

    bool operator==(const UnitData&) const = default;

private:
    std::string _id;
    int _level = 0;
    int _tier = 0;
    int _cardsCount = 0;
};

}  // namespace game::model
