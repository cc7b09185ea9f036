#pragma once
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/signals/callback.h"
#include "game/combat/stats/formula.h"
#include "game/combat/stats/stat_entity.h"
#include "game/combat/stats/stat_modification.h"

namespace game::combat {

// The stats of one unit. A stat exists once anything reads or writes it: its entity and its list
// of modifications are created together, and "map order" is the order in which stats were created.
//
// Adding or removing a modification (one-argument form: under the modification's own type T;
// two-argument form: under the given T):
//   1. append it to T's list, or remove its first occurrence by pointer identity;
//   2. remember whether the stat was full (points exactly equal to max, before step 3);
//   3. SetMaxPoints(formula(T's list, T));
//   4. if it was full, SetPoints(the same value): a full stat stays full.
// In the two-argument form a modification of another type is stored under T but does not count
// in T's formula (the formula only counts its own type).
//
// Listeners are per stat type and may be added before the stat exists. A listener that disposes
// this entry from inside its call is not supported.
class StatsEntry {
public:
    using Token = engine::signals::Token;
    using Handler = StatChangeCallback::Handler;

    StatsEntry();
    StatsEntry(const StatsEntry&) = delete;
    StatsEntry& operator=(const StatsEntry&) = delete;
    ~StatsEntry();

    // Read-only views that create nothing.
    std::size_t StatCount() const { return _slots.size(); }
    const StatEntity* FindStatEntity(StatType type) const;
    // Empty when the stat does not exist.
    StatModificationSpan PeekStatModifications(StatType type) const;
    // Every stat's list, concatenated in map order.
    void AppendAllStatModifications(StatModificationList& out) const;
    StatModificationList GetAllStatModifications() const;
    std::vector<StatEntity*> GetStats() const;

    // These create the stat on first use.
    StatEntity& GetStatEntity(StatType type);
    const StatModificationList& GetStatModifications(StatType type);

    float GetStatPoints(StatType type) { return GetStatEntity(type).Points(); }
    float GetStatMaxPoints(StatType type) { return GetStatEntity(type).MaxPoints(); }
    void SetStatPoints(StatType type, float points) { GetStatEntity(type).SetPoints(points); }
    void SetStatMaxPoints(StatType type, float maxPoints) { GetStatEntity(type).SetMaxPoints(maxPoints); }
    void IncreasePoints(StatType type, float value) { GetStatEntity(type).IncreasePoints(value); }
    void IncreaseMaxPoints(StatType type, float value) { GetStatEntity(type).IncreaseMaxPoints(value); }
    void DecreasePoints(StatType type, float value) { GetStatEntity(type).DecreasePoints(value); }
    void DecreaseMaxPoints(StatType type, float value) { GetStatEntity(type).DecreaseMaxPoints(value); }

    // A null modification is ignored.
    void AddStatModification(const StatModificationPtr& statModification);
    void AddStatModification(StatType statType, const StatModificationPtr& statModification);
    void RemoveStatModification(const StatModificationPtr& statModification);
    void RemoveStatModification(StatType statType, const StatModificationPtr& statModification);
    // The single forms applied to each element in list order (the list is copied first, so it
    // may be one of this entry's own lists).
    void AddStatModifications(StatModificationSpan statModifications);
    void AddStatModifications(StatType statType, StatModificationSpan statModifications);
    void RemoveStatModifications(StatModificationSpan statModifications);
    void RemoveStatModifications(StatType statType, StatModificationSpan statModifications);

    // Several listeners of one type form one multicast callback; each returns a token to remove it.
    Token AddStatPointChangeListener(StatType statType, Handler callback);
    void RemoveStatPointChangeListener(StatType statType, Token token);
    Token AddStatMaxPointChangeListener(StatType statType, Handler callback);
    void RemoveStatMaxPointChangeListener(StatType statType, Token token);
    // Live subscribers for a type (0 when none): lets tests prove nothing stays subscribed.
    std::size_t PointListenerCount(StatType statType) const;
    std::size_t MaxPointListenerCount(StatType statType) const;

    // (Re)builds the stats from base modifications: every list is emptied (entities and listeners
    // stay), the modifications are filed under their own types, then every stat is set to
    // max = points = formula. A stat left with no modification becomes 0/0. Only listeners
    // registered before the call see its events.
    void Initialize(StatModificationSpan statsModifications);
    // Disposes every entity, forgets every stat and drops every listener.
    void Dispose();

private:
    struct Slot {
        explicit Slot(StatType t) : type(t), entity(std::make_unique<StatEntity>(t)) {}
        StatType type;
        std::unique_ptr<StatEntity> entity;
        StatModificationList modifications;
    };
    using ListenerMap = std::vector<std::pair<StatType, std::unique_ptr<StatChangeCallback>>>;

    const Slot* FindSlot(StatType type) const;
    Slot& GetSlot(StatType type);
    void Modify(StatType statType, const StatModificationPtr& statModification, bool add);
    static StatChangeCallback* FindListener(const ListenerMap& map, StatType type);
    static StatChangeCallback& GetListener(ListenerMap& map, StatType type);

    DefaultFormula _formula;
    // Slots are heap-allocated so that a stat created from inside an event handler never moves
    // one that an operation is still working on.
    std::vector<std::unique_ptr<Slot>> _slots;
    std::array<std::int16_t, kStatTypeLimit> _slotIndex;
    ListenerMap _pointListeners;
    ListenerMap _maxPointListeners;
};

}  // namespace game::combat
