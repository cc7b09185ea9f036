/*
 * Keeps a unit's stats in step with their modifications and passes stat events on to listeners.
 * Access that may create goes through GetSlot, which builds the entity and its list on demand and
 * hooks the entity's two events. Modify edits a list, runs the formula over it and writes the
 * result to the entity, whose events then return through those hooks to the listeners of that
 * type. Listeners live in their own maps, apart from the slots, which is why Initialize can
 * rebuild stats without losing them.
 */
#include "game/combat/stats/stats_entry.h"

#include <algorithm>

namespace game::combat {
namespace {

// Tells whether a type can index _slotIndex. Other values still work as stats, but FindSlot has to
// scan for them.
bool Dense(StatType type) {
    const auto v = static_cast<std::int32_t>(type);
    return v >= 0 && v < kStatTypeLimit;
}

}  // namespace

StatsEntry::StatsEntry() { _slotIndex.fill(-1); }

StatsEntry::~StatsEntry() = default;

const StatsEntry::Slot* StatsEntry::FindSlot(StatType type) const {
    if (Dense(type)) {
        // The index holds a position in _slots, or -1 while the stat has not been created.
        const auto i = _slotIndex[static_cast<std::size_t>(type)];
        return i < 0 ? nullptr : _slots[static_cast<std::size_t>(i)].get();
    }
    for (const auto& s : _slots)
        if (s->type == type) return s.get();
    return nullptr;
}

StatsEntry::Slot& StatsEntry::GetSlot(StatType type) {
    if (const Slot* found = FindSlot(type)) return const_cast<Slot&>(*found);
    // Recorded before the slot is appended, because the current size is the position the new slot
    // is about to take.
    if (Dense(type)) _slotIndex[static_cast<std::size_t>(type)] = static_cast<std::int16_t>(_slots.size());
    auto& slot = *_slots.emplace_back(std::make_unique<Slot>(type));
    // The listener is looked up at each event, not when the slot is made, so one added later is
    // still heard. The lambda holds this, which ties the slot to this entry's address.
    slot.entity->OnPointChange().Add([this](StatEntity& entity, float value) {
        if (auto* listener = FindListener(_pointListeners, entity.Type())) listener->Invoke(entity, value);
    });
    slot.entity->OnMaxPointChange().Add([this](StatEntity& entity, float value) {
        if (auto* listener = FindListener(_maxPointListeners, entity.Type())) listener->Invoke(entity, value);
    });
    return slot;
}

const StatEntity* StatsEntry::FindStatEntity(StatType type) const {
    const Slot* s = FindSlot(type);
    return s ? s->entity.get() : nullptr;
}

StatModificationSpan StatsEntry::PeekStatModifications(StatType type) const {
    const Slot* s = FindSlot(type);
    return s ? StatModificationSpan(s->modifications) : StatModificationSpan();
}

void StatsEntry::AppendAllStatModifications(StatModificationList& out) const {
    for (const auto& s : _slots) out.insert(out.end(), s->modifications.begin(), s->modifications.end());
}

StatModificationList StatsEntry::GetAllStatModifications() const {
    StatModificationList out;
    AppendAllStatModifications(out);
    return out;
}

std::vector<StatEntity*> StatsEntry::GetStats() const {
    std::vector<StatEntity*> out;
    out.reserve(_slots.size());
    for (const auto& s : _slots) out.push_back(s->entity.get());
    return out;
}

StatEntity& StatsEntry::GetStatEntity(StatType type) { return *GetSlot(type).entity; }

const StatModificationList& StatsEntry::GetStatModifications(StatType type) { return GetSlot(type).modifications; }

// Shared by the add and remove forms. Even a removal that finds nothing creates the stat if
// needed, recalculates it and raises the events. The formula's result replaces the maximum, so a
// maximum set directly on the entity lasts only until the next call.
void StatsEntry::Modify(StatType statType, const StatModificationPtr& statModification, bool add) {
    if (!statModification) return;
    Slot& slot = GetSlot(statType);
    auto& list = slot.modifications;
    if (add) {
        list.push_back(statModification);
    } else {
        // Erases one occurrence only: a pointer added twice counts twice in the formula and needs
        // two removals.
        auto it = std::find(list.begin(), list.end(), statModification);
        if (it != list.end()) list.erase(it);
    }
    StatEntity& entity = *slot.entity;
    // Must be read before SetMaxPoints, which may cut the points down to the new maximum. A new
    // stat is 0/0 and so counts as full: a first add of 100 gives 100/100. A stat at 40/100 that
    // gains another add of 20 becomes 40/120.
    const bool wasFull = entity.Points() == entity.MaxPoints();
    entity.SetMaxPoints(_formula.CalculateStats(slot.modifications, statType));
    // Calculated again from the list as it stands now, since handlers run by SetMaxPoints may have
    // changed it.
    if (wasFull) entity.SetPoints(_formula.CalculateStats(slot.modifications, statType));
}

void StatsEntry::AddStatModification(const StatModificationPtr& statModification) {
    if (statModification) Modify(statModification->Type(), statModification, true);
}
void StatsEntry::AddStatModification(StatType statType, const StatModificationPtr& statModification) {
    Modify(statType, statModification, true);
}
void StatsEntry::RemoveStatModification(const StatModificationPtr& statModification) {
    if (statModification) Modify(statModification->Type(), statModification, false);
}
void StatsEntry::RemoveStatModification(StatType statType, const StatModificationPtr& statModification) {
    Modify(statType, statModification, false);
}

void StatsEntry::AddStatModifications(StatModificationSpan statModifications) {
    const StatModificationList copy(statModifications.begin(), statModifications.end());
    for (const auto& m : copy) AddStatModification(m);
}
void StatsEntry::AddStatModifications(StatType statType, StatModificationSpan statModifications) {
    const StatModificationList copy(statModifications.begin(), statModifications.end());
    for (const auto& m : copy) AddStatModification(statType, m);
}
void StatsEntry::RemoveStatModifications(StatModificationSpan statModifications) {
    const StatModificationList copy(statModifications.begin(), statModifications.end());
    for (const auto& m : copy) RemoveStatModification(m);
}
void StatsEntry::RemoveStatModifications(StatType statType, StatModificationSpan statModifications) {
    const StatModificationList copy(statModifications.begin(), statModifications.end());
    for (const auto& m : copy) RemoveStatModification(statType, m);
}

StatChangeCallback* StatsEntry::FindListener(const ListenerMap& map, StatType type) {
    for (const auto& [t, callback] : map)
        if (t == type) return callback.get();
    return nullptr;
}

// Each callback sits behind a unique_ptr, so its address holds when the map grows, even if a
// running handler subscribes to a further type.
StatChangeCallback& StatsEntry::GetListener(ListenerMap& map, StatType type) {
    if (auto* found = FindListener(map, type)) return *found;
    return *map.emplace_back(type, std::make_unique<StatChangeCallback>()).second;
}

StatsEntry::Token StatsEntry::AddStatPointChangeListener(StatType statType, Handler callback) {
    return GetListener(_pointListeners, statType).Add(std::move(callback));
}
void StatsEntry::RemoveStatPointChangeListener(StatType statType, Token token) {
    if (auto* listener = FindListener(_pointListeners, statType)) listener->Remove(token);
}
StatsEntry::Token StatsEntry::AddStatMaxPointChangeListener(StatType statType, Handler callback) {
    return GetListener(_maxPointListeners, statType).Add(std::move(callback));
}
void StatsEntry::RemoveStatMaxPointChangeListener(StatType statType, Token token) {
    if (auto* listener = FindListener(_maxPointListeners, statType)) listener->Remove(token);
}
std::size_t StatsEntry::PointListenerCount(StatType statType) const {
    const auto* listener = FindListener(_pointListeners, statType);
    return listener ? listener->Count() : 0;
}
std::size_t StatsEntry::MaxPointListenerCount(StatType statType) const {
    const auto* listener = FindListener(_maxPointListeners, statType);
    return listener ? listener->Count() : 0;
}

void StatsEntry::Initialize(StatModificationSpan statsModifications) {
    // Copied before the lists are cleared, because the span may view one of them.
    const StatModificationList base(statsModifications.begin(), statsModifications.end());
    for (auto& s : _slots) s->modifications.clear();
    for (const auto& m : base)
        if (m) GetSlot(m->Type()).modifications.push_back(m);
    // By index, re-reading the count: a handler may create a stat, which is then set up too.
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        // All modifications are filed before this loop raises its first event, so a handler that
        // looks at another stat finds that stat's new list, though its points may not be set yet.
        Slot& slot = *_slots[i];
        const float value = _formula.CalculateStats(slot.modifications, slot.type);
        // The maximum goes first because SetPoints cuts to it: on a new stat with maximum 0,
        // setting 100 points first would leave 0.
        slot.entity->SetMaxPoints(value);
        slot.entity->SetPoints(value);
    }
}

void StatsEntry::Dispose() {
    for (auto& s : _slots) s->entity->Dispose();
    _slots.clear();
    // Has to be reset together with _slots, or FindSlot would follow old positions into an empty
    // vector. The entry can be used again afterwards, but entity pointers obtained earlier are
    // dangling.
    _slotIndex.fill(-1);
    _pointListeners.clear();
    _maxPointListeners.clear();
}

}  // namespace game::combat
