#pragma once
#include <cstddef>
#include <exception>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/tasks/completion_source.h"

// The bookkeeping shared by the asset system and its handles (internal to engine/assets).
namespace engine::assets::detail {

struct AssetEntry {
    std::string reference;
    bool loaded = false;
    std::shared_ptr<const Asset> asset;
    int holds = 0;      // handles, requests still waiting, and live instances (through their handle)
    int instances = 0;  // live instances made from it
    tasks::CompletionSource<void> ready;
};

struct AssetStore {
    std::map<std::string, std::shared_ptr<AssetEntry>, std::less<>> entries;
    std::map<std::string, std::size_t, std::less<>> reads;

    // Gives one hold back; an entry nobody holds any more is unloaded.
    void Drop(const std::shared_ptr<AssetEntry>& entry);
    // Forgets the entry if it is the one the map holds for its reference (a failed load).
    void Forget(const std::shared_ptr<AssetEntry>& entry);
};

}  // namespace engine::assets::detail
