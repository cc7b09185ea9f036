/*
 * Receives a unit's effects, applying instant ones on the spot and queueing timed ones for the
 * loop. Tick may run code that queues more effects or disposes this entry, so it walks by index
 * and the graveyard holds disposed effects until it returns. Finished effects stay queued until
 * CleanUp at the end of the frame.
 */
#include "game/combat/effects/effects_entry.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/combat/log_texts.h"
#include "game/combat/stats/stats_entry.h"

namespace game::combat {

EffectsEntry::~EffectsEntry() = default;

void EffectsEntry::Initialize(StatsEntry& statsEntry) {
    _statsEntry = &statsEntry;
    // The loop pointer survives Dispose, which is what allows hooking back here; an entry still
    // connected is left as it is.
    if (_loop && !_tickConnection.Connected()) Hook();
}

void EffectsEntry::ApplyEffects(const EffectList& effects) {
    // Checked before the evasion roll, so a dropped list uses up no random number.
    if (_statsEntry == nullptr) {
        engine::log::Error(log_texts::kEffectsWithoutStats, effects.size());
        return;
    }
    // Evasion spares nobody: the roll decides only whether the line is written.
    const float evasion = _formula.CalculateStats(_statsEntry->PeekStatModifications(StatType::Evasion), StatType::Evasion);
    const float roll = _random->Range(0.0f, 100.0f);
    if (evasion >= roll) engine::log::Info(log_texts::kEvasion);

    for (const EffectPtr& effect : effects) {
        if (!effect) continue;
        // Has to come before Apply, which needs the target and, for damage, the generator.
        effect->Initialize(*_statsEntry, *_random);
        if (effect->IsInstant()) {
            effect->Apply();
            effect->Dispose();
        } else {
            _activeEffects.push_back(effect);
        }
    }
}

void EffectsEntry::Tick(float deltaTime) {
    _ticking = true;
    for (std::size_t i = 0; i < _activeEffects.size(); ++i) {
        // Refers to the effect itself, not the list slot, so it stays valid if the list grows
        // during Update.
        EffectAbstract& effect = *_activeEffects[i];
        effect.Update(deltaTime);
    }
    _ticking = false;
    _graveyard.clear();
}

void EffectsEntry::CleanUp() {
    // Endings are collected first because erasing from the list while looping over it would
    // invalidate the loop.
    _finished.clear();
    for (const EffectPtr& effect : _activeEffects)
        if (!effect->IsActive()) _finished.push_back(effect);
    for (const EffectPtr& effect : _finished) {
        effect->Dispose();
        // Erases one match per pass, so an effect queued twice is in the finished list twice and
        // loses both entries.
        auto it = std::find(_activeEffects.begin(), _activeEffects.end(), effect);
        if (it != _activeEffects.end()) _activeEffects.erase(it);
    }
    _finished.clear();
}

void EffectsEntry::Attach(engine::loop::MainLoop& loop) {
    _loop = &loop;
    Hook();
}

void EffectsEntry::Detach() {
    Unhook();
    _loop = nullptr;
}

// Needs the loop to be set: Attach sets it just before, and Initialize tests it.
void EffectsEntry::Hook() {
    _tickConnection = _loop->OnUpdate().Connect([this](float dt) { Tick(dt); });
    _cleanUpConnection = _loop->OnEndOfFrame().Connect([this](float) { CleanUp(); });
}

void EffectsEntry::Unhook() {
    _tickConnection.Reset();
    _cleanUpConnection.Reset();
}

void EffectsEntry::Dispose() {
    // The copy also keeps the effects alive after they are erased from the list.
    const EffectList copy = _activeEffects;
    for (const EffectPtr& effect : copy) {
        effect->Dispose();
        auto it = std::find(_activeEffects.begin(), _activeEffects.end(), effect);
        if (it != _activeEffects.end()) _activeEffects.erase(it);
    }
    // Disposed from inside an application: the effect being updated must outlive its Update.
    if (_ticking) _graveyard.insert(_graveyard.end(), copy.begin(), copy.end());
    _statsEntry = nullptr;
    Unhook();
}

}  // namespace game::combat
