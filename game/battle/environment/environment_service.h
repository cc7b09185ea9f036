#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/random/random.h"
#include "engine/scene/math.h"
#include "engine/scene/transform.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/battle/environment/environment_chunk.h"
#include "game/battle/environment/environment_config.h"

namespace game::battle {

class TemplatePool;

// Where chunk instances come from and go back to (the template pool in the game).
class IEnvironmentChunkSource {
public:
    virtual ~IEnvironmentChunkSource() = default;
    // An instance of the named template under parent; null when it cannot be made.
    virtual EnvironmentChunk* SpawnChunk(const std::string& templateName, engine::scene::Transform& parent) = 0;
    virtual void DespawnChunk(EnvironmentChunk& chunk) = 0;
};

// The template pool as the chunk source.
class PooledEnvironmentChunks final : public IEnvironmentChunkSource {
public:
    explicit PooledEnvironmentChunks(TemplatePool& pool) : _pool(pool) {}
    EnvironmentChunk* SpawnChunk(const std::string& templateName, engine::scene::Transform& parent) override;
    void DespawnChunk(EnvironmentChunk& chunk) override;

private:
    TemplatePool& _pool;
};

// The endless scenery strip.
//
//   Build:   one instance per chunk template of the level's biome, all inactive, then the first
//            ActiveChunksCount placed one after another from the battle position plus the
//            area's offset.
//   a chunk leaves every camera -> it goes to the back of the inactive list; while fewer than
//            ActiveChunksCount are on show the next one (list order, or a random one that does
//            not repeat the last chunk's name) is placed after the last.
//   boss beaten -> Rebuild: a new biome replaces the strip; the same biome keeps it.
//
// The battle flow calls Build once the first battle position is set. A biome the configuration
// does not know is logged and leaves the strip as it is.
class EnvironmentService {
public:
    struct Dependencies {
        const EnvironmentConfig& environmentConfig;
        // The biome of the stored level (the difficulty table's "Biom").
        std::function<std::optional<std::string>()> currentBiomId;
        // The player's battle position.
        std::function<engine::scene::Vec3()> currentPosition;
        IEnvironmentChunkSource& chunks;
        engine::random::IRandom& random;
        engine::scene::Transform& container;  // "Container - Environment"
        engine::signals::SignalBus* signalBus = nullptr;        // for the beaten boss
        engine::platform::IAppEvents* appEvents = nullptr;      // focus for the points
    };

    explicit EnvironmentService(Dependencies dependencies);
    ~EnvironmentService();
    EnvironmentService(const EnvironmentService&) = delete;
    EnvironmentService& operator=(const EnvironmentService&) = delete;

    // Subscribes to the beaten boss (Rebuild) and to focus changes.
    void Initialize();
    void Build();
    void Destroy();
    void Rebuild();

    const std::string& ActiveEnvironmentId() const { return _activeEnvironmentId; }
    const EnvironmentArea* ActiveEnvironmentArea() const { return _activeEnvironmentArea; }
    const std::vector<EnvironmentChunk*>& AllChunks() const { return _allEnvironmentChunks; }
    const std::vector<EnvironmentChunk*>& ActiveChunks() const { return _activeEnvironmentChunks; }
    const std::vector<EnvironmentChunk*>& InactiveChunks() const { return _inactiveEnvironmentChunks; }

    // A chunk of the list drawn at random whose name does not contain the excluded chunk's name;
    // when every candidate's name contains it, any of them. Null for an empty list.
    static EnvironmentChunk* GetRandomAreaChunk(const std::vector<EnvironmentChunk*>& chunks,
                                                const EnvironmentChunk* excluded, engine::random::IRandom& random);

private:
    void Inactivate(EnvironmentChunk& chunk);
    void Activate(EnvironmentChunk* chunk);
    void ChunkBecameInvisible(EnvironmentChunk& chunk);
    EnvironmentChunk* NextChunk();
    void SetFocus(bool focus);

    Dependencies _d;
    std::string _activeEnvironmentId;
    const EnvironmentArea* _activeEnvironmentArea = nullptr;
    std::vector<EnvironmentChunk*> _allEnvironmentChunks;
    std::vector<EnvironmentChunk*> _activeEnvironmentChunks;
    std::vector<EnvironmentChunk*> _inactiveEnvironmentChunks;
    std::vector<engine::signals::Connection> _chunkConnections;
    engine::signals::Connection _bossConnection;
    engine::signals::Connection _focusConnection;
};

}  // namespace game::battle
