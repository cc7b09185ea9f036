#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/scene/math.h"

namespace game::battle {

// How targeting reads a unit: alive or not, and where it stands. The default asks the unit;
// a unit type that keeps its position elsewhere specialises this.
template <class Unit>
struct TargetingTraits {
    static bool IsAlive(Unit& unit) { return unit.IsAlive(); }
    static engine::scene::Vec3 Position(Unit& unit) { return unit.Position(); }
};

// Gives every attacker its targets on the other side: the living units of the opposite team
// that no attacker of this turn has been given yet (all of them once every one has), nearest
// first. `Team` offers `ActiveUnits()`, a list of `Unit*` in team order.
//
// One turn's attackers share the record of used targets, so a later attacker prefers units the
// earlier ones were not given; Reset() starts a new turn.
template <class Team, class Unit, class Traits = TargetingTraits<Unit>>
class BasicTargetingService {
public:
    using Targets = std::vector<Unit*>;
    // Each attacker with its targets, in the order the attackers were given.
    using TeamTargets = std::vector<std::pair<Unit*, Targets>>;

    void Reset() { _usedTargets.clear(); }
    void SetPlayerTeam(const Team* team) { _playerUnitTeam = team; }
    void SetEnemyTeam(const Team* team) { _enemyUnitTeam = team; }

    // The enemy team for a unit among the player team's active units, else the player team
    // (null when that side has no team yet).
    const Team* GetOppositeTeam(const Unit* unit) const {
        if (_playerUnitTeam != nullptr) {
            const auto& players = _playerUnitTeam->ActiveUnits();
            if (std::find(players.begin(), players.end(), unit) != players.end()) return _enemyUnitTeam;
        }
        return _playerUnitTeam;
    }

    // Empty when the other side has no living unit: the attacker's ability is skipped.
    Targets GetOppositeUnitTargets(Unit& unit) {
        Targets fresh;
        const Team* opposite = GetOppositeTeam(&unit);
        if (opposite == nullptr) return fresh;
        const auto& candidates = opposite->ActiveUnits();
        fresh.reserve(candidates.size());
        bool anyAlive = false;
        for (Unit* candidate : candidates) {
            if (candidate == nullptr || !Traits::IsAlive(*candidate)) continue;
            anyAlive = true;
            if (std::find(_usedTargets.begin(), _usedTargets.end(), candidate) == _usedTargets.end())
                fresh.push_back(candidate);
        }
        if (fresh.empty() && anyAlive) {
            for (Unit* candidate : candidates)
                if (candidate != nullptr && Traits::IsAlive(*candidate)) fresh.push_back(candidate);
        }
        if (fresh.empty()) return fresh;
        SortByDistance(Traits::Position(unit), fresh);
        _usedTargets.insert(_usedTargets.end(), fresh.begin(), fresh.end());
        return fresh;
    }

    TeamTargets GetOppositeTeamTargets(const std::vector<Unit*>& units) {
        TeamTargets targets;
        targets.reserve(units.size());
        for (Unit* unit : units) {
            if (unit == nullptr) continue;
            targets.emplace_back(unit, GetOppositeUnitTargets(*unit));
        }
        return targets;
    }

    const std::vector<Unit*>& UsedTargets() const { return _usedTargets; }

private:
    // Nearest first; equal distances keep list order. Teams are a handful of units, so a stable
    // insertion sort over precomputed squared distances, with no buffer to allocate.
    static void SortByDistance(const engine::scene::Vec3& from, Targets& units) {
        constexpr std::size_t kSmall = 16;
        if (units.size() > kSmall) {
            std::vector<std::pair<float, Unit*>> keyed;
            keyed.reserve(units.size());
            for (Unit* u : units) keyed.emplace_back(SquaredDistance(from, *u), u);
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = 0; i < units.size(); ++i) units[i] = keyed[i].second;
            return;
        }
        float keys[kSmall];
        for (std::size_t i = 0; i < units.size(); ++i) keys[i] = SquaredDistance(from, *units[i]);
        for (std::size_t i = 1; i < units.size(); ++i) {
            const float key = keys[i];
            Unit* unit = units[i];
            std::size_t j = i;
            for (; j > 0 && keys[j - 1] > key; --j) {
                keys[j] = keys[j - 1];
                units[j] = units[j - 1];
            }
            keys[j] = key;
            units[j] = unit;
        }
    }

    static float SquaredDistance(const engine::scene::Vec3& from, Unit& unit) {
        const engine::scene::Vec3 d = Traits::Position(unit) - from;
        return d.x * d.x + d.y * d.y + d.z * d.z;
    }

    std::vector<Unit*> _usedTargets;
    const Team* _playerUnitTeam = nullptr;
    const Team* _enemyUnitTeam = nullptr;
};

}  // namespace game::battle
