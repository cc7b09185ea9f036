/*
 * Keeps a strip of scenery going by recycling a fixed set of chunk instances. Build spawns the
 * set, parks it in the inactive list and places the first chunks; after that an invisibility
 * report runs ChunkBecameInvisible, which parks that chunk and may place another at the far end.
 * The active list is in placement order, so its back is where the strip ends. The order of the
 * inactive list decides what a Consistent area shows next.
 */
#include "game/battle/environment/environment_service.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/battle/log_texts.h"
#include "game/battle/template_pool.h"
#include "game/economy/economy_signals.h"

namespace game::battle {

namespace {
// The world's forward axis: the strip runs along it.
constexpr engine::scene::Vec3 kForward{0, 0, 1};

// A chunk that is not listed is ignored, so callers need not check first. Erasing keeps the order
// of the rest, which both lists rely on.
void Remove(std::vector<EnvironmentChunk*>& list, const EnvironmentChunk* chunk) {
    auto it = std::find(list.begin(), list.end(), chunk);
    if (it != list.end()) list.erase(it);
}
}  // namespace

EnvironmentChunk* PooledEnvironmentChunks::SpawnChunk(const std::string& templateName,
                                                      engine::scene::Transform& parent) {
    auto source = _pool.Resolve(combat::ViewTemplate{templateName});
    if (!source) return nullptr;
    return _pool.Spawn<EnvironmentChunk>(source, &parent);
}

void PooledEnvironmentChunks::DespawnChunk(EnvironmentChunk& chunk) { _pool.Despawn(chunk.GameObject()); }

EnvironmentService::EnvironmentService(Dependencies dependencies) : _d(std::move(dependencies)) {}

EnvironmentService::~EnvironmentService() {
    _bossConnection = {};
    _focusConnection = {};
    _chunkConnections.clear();
}

void EnvironmentService::Initialize() {
    if (_d.signalBus != nullptr && _d.signalBus->IsDeclared<Signals::BossDefeatedSignal>())
        _bossConnection = _d.signalBus->Connect<Signals::BossDefeatedSignal>([this] { Rebuild(); });
    if (_d.appEvents != nullptr)
        _focusConnection = _d.appEvents->FocusChanged().Connect([this](bool focus) { SetFocus(focus); });
}

void EnvironmentService::Build() {
    const auto id = _d.currentBiomId ? _d.currentBiomId() : std::nullopt;
    const EnvironmentArea* area = id ? _d.environmentConfig.GetArea(*id) : nullptr;
    if (area == nullptr) {
        engine::log::Error(log_texts::kUnknownEnvironmentArea, id.value_or(std::string()));
        return;
    }
    // Reached only once the area is known, so a failed lookup leaves the old strip standing. After
    // Rebuild's own Destroy the list is already empty.
    if (!_allEnvironmentChunks.empty()) Destroy();
    _activeEnvironmentId = *id;
    _activeEnvironmentArea = area;
    _activeEnvironmentChunks.clear();
    _inactiveEnvironmentChunks.clear();
    for (const auto& templateName : area->Chunks()) {
        EnvironmentChunk* chunk = _d.chunks.SpawnChunk(templateName, _d.container);
        if (chunk == nullptr) {
            engine::log::Error(log_texts::kEnvironmentChunkNotSpawned, templateName, _activeEnvironmentId);
            continue;
        }
        _allEnvironmentChunks.push_back(chunk);
    }
    for (auto* chunk : _allEnvironmentChunks) {
        _chunkConnections.push_back(
            chunk->OnInvisibleCallback().Connect([this](EnvironmentChunk& c) { ChunkBecameInvisible(c); }));
        Inactivate(*chunk);
    }
    const bool focus = _d.appEvents == nullptr || _d.appEvents->IsFocused();
    // With five templates and a count of 3, a Consistent area places the first three and leaves
    // two parked, because Activate takes each off the front. If the chunks run out, next is null
    // and Activate ignores it.
    for (std::int32_t i = 0; i < area->ActiveChunksCount(); ++i) {
        EnvironmentChunk* next = area->Type() == EnvironmentAreaType::Consistent
                                     ? (_inactiveEnvironmentChunks.empty() ? nullptr : _inactiveEnvironmentChunks.front())
                                     : GetRandomAreaChunk(_inactiveEnvironmentChunks, nullptr, _d.random);
        Activate(next);
    }
    if (!focus) SetFocus(false);
}

void EnvironmentService::Destroy() {
    // Dropped before the despawns, so a report made while a chunk goes away cannot reach
    // ChunkBecameInvisible and place another.
    _chunkConnections.clear();
    for (auto* chunk : _allEnvironmentChunks) _d.chunks.DespawnChunk(*chunk);
    _allEnvironmentChunks.clear();
    _activeEnvironmentChunks.clear();
    _inactiveEnvironmentChunks.clear();
}

void EnvironmentService::Rebuild() {
    // The boss signal is fired after the level has gone up, so this reads the biome of the new
    // level.
    const auto id = _d.currentBiomId ? _d.currentBiomId() : std::nullopt;
    if (id && *id == _activeEnvironmentId && _activeEnvironmentArea != nullptr) return;
    // An unknown biome keeps the strip the player already sees rather than leaving the field bare.
    if (!id || _d.environmentConfig.GetArea(*id) == nullptr) {
        engine::log::Error(log_texts::kUnknownEnvironmentArea, id.value_or(std::string()));
        return;
    }
    Destroy();
    Build();
}

EnvironmentChunk* EnvironmentService::GetRandomAreaChunk(const std::vector<EnvironmentChunk*>& chunks,
                                                         const EnvironmentChunk* excluded,
                                                         engine::random::IRandom& random) {
    if (chunks.empty()) return nullptr;
    if (excluded == nullptr) return chunks[static_cast<std::size_t>(random.Range(0, static_cast<int>(chunks.size())))];
    // Names may nest ("forest", "forest_a"): drawing until a name does not contain the excluded
    // one would never end when every candidate contains it, so the draw is among those that do
    // not, or among all when there are none.
    std::vector<EnvironmentChunk*> candidates;
    // After "forest", a list of "forest_a" and "river" leaves only "river". After "forest_a",
    // plain "forest" stays a candidate, since the test looks for the excluded name inside the
    // other, not the reverse.
    for (auto* c : chunks)
        if (c->Name().find(excluded->Name()) == std::string::npos) candidates.push_back(c);
    const auto& from = candidates.empty() ? chunks : candidates;
    return from[static_cast<std::size_t>(random.Range(0, static_cast<int>(from.size())))];
}

// Clearing both lists first keeps a chunk from being parked twice. It joins the back, so a
// Consistent area cycles through its chunks in turn.
void EnvironmentService::Inactivate(EnvironmentChunk& chunk) {
    Remove(_activeEnvironmentChunks, &chunk);
    Remove(_inactiveEnvironmentChunks, &chunk);
    _inactiveEnvironmentChunks.push_back(&chunk);
    chunk.SetActive(false);
}

void EnvironmentService::Activate(EnvironmentChunk* chunk) {
    if (chunk == nullptr || _activeEnvironmentArea == nullptr) return;
    engine::scene::Vec3 position;
    if (!_activeEnvironmentChunks.empty()) {
        // The step is the previous chunk's length, not the new one's: a chunk at z 10 with size 20
        // puts the next at z 30. This has to be read before the push below changes the back.
        const EnvironmentChunk& last = *_activeEnvironmentChunks.back();
        position = last.Position() + kForward * last.Size().z;
    } else {
        position = (_d.currentPosition ? _d.currentPosition() : engine::scene::Vec3{}) +
                   _activeEnvironmentArea->OffsetCreatedPosition();
    }
    chunk->SetPosition(position);
    _activeEnvironmentChunks.push_back(chunk);
    Remove(_inactiveEnvironmentChunks, chunk);
    chunk->SetActive(true);
}

EnvironmentChunk* EnvironmentService::NextChunk() {
    if (_inactiveEnvironmentChunks.empty()) return nullptr;
    if (_activeEnvironmentArea->Type() == EnvironmentAreaType::Consistent) return _inactiveEnvironmentChunks.front();
    const EnvironmentChunk* last = _activeEnvironmentChunks.empty() ? nullptr : _activeEnvironmentChunks.back();
    return GetRandomAreaChunk(_inactiveEnvironmentChunks, last, _d.random);
}

void EnvironmentService::ChunkBecameInvisible(EnvironmentChunk& chunk) {
    if (_activeEnvironmentArea == nullptr) return;
    // Goes first so that the active count drops and this chunk becomes a candidate itself: of 3
    // active chunks 2 remain, and NextChunk may return this same one if no other is parked.
    Inactivate(chunk);
    if (_activeEnvironmentChunks.size() >= static_cast<std::size_t>(_activeEnvironmentArea->ActiveChunksCount())) return;
    Activate(NextChunk());
}

void EnvironmentService::SetFocus(bool focus) {
    // Regaining focus can make a point report at once and so recycle a chunk during this loop.
    // That changes the active and inactive lists but not the one walked here.
    for (auto* chunk : _allEnvironmentChunks)
        for (auto* point : chunk->_environmentVisiblePoints)
            if (point != nullptr) point->SetFocus(focus);
}

}  // namespace game::battle
