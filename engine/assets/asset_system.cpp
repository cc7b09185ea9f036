/*
 * Turns references into shared, counted assets. A first request puts an entry in the store and
 * starts RunLoad, which reads on a later frame; requests that come meanwhile wait on the same
 * entry's ready source. Each request counts its hold before waiting and passes it to the handle it
 * returns. LoadConfigNow fills the same store without waiting, and InstantiateAsync moves its
 * handle into a tracker on the new object, so the hold lasts as long as the instance.
 */
#include "engine/assets/asset_system.h"

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/assets/instance_tracker.h"
#include "engine/assets/log_texts.h"
#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/template_reader.h"

namespace engine::assets {

namespace {

// Keeps a request's hold until it is handed to the caller's handle; a request that fails or
// is dropped while waiting gives the hold back.
struct PendingHold {
    std::weak_ptr<detail::AssetStore> store;
    std::shared_ptr<detail::AssetEntry> entry;
    ~PendingHold() {
        if (!entry) return;
        if (auto s = store.lock()) s->Drop(entry);
    }
};

}  // namespace

AssetSystem::AssetSystem(loop::MainLoop& loop, scene::World& world, const scene::ComponentRegistry& registry,
                         std::filesystem::path dataRoot)
    : _loop(loop),
      _world(world),
      _registry(registry),
      _dataRoot(std::move(dataRoot)),
      _store(std::make_shared<detail::AssetStore>()) {}

// Loads still waiting use this object's members when they resume, so they are cancelled before the
// members go.
AssetSystem::~AssetSystem() { _scope.CancelAll(); }

tasks::Task<AssetHandle> AssetSystem::LoadAssetAsync(std::string reference) {
    auto& slot = _store->entries[reference];
    if (!slot) {
        slot = std::make_shared<detail::AssetEntry>();
        slot->reference = reference;
        // RunLoad waits a frame before it reads, so slot stays valid here and the hold below is
        // counted before RunLoad looks at holds.
        _scope.Run(RunLoad(slot));
    }
    PendingHold hold{_store, slot};
    ++hold.entry->holds;

    if (hold.entry->loaded) {
        // A cached asset waits a frame too, so callers see the same timing either way; the hold
        // keeps it loaded meanwhile.
        co_await _loop.Tasks().NextFrame();
    } else {
        co_await hold.entry->ready;  // rethrows the load's failure
    }
    // Emptying hold hands its count to the handle: the destructor then finds no entry and drops
    // nothing, so holds stays as it was.
    co_return AssetHandle(std::exchange(hold.store, {}), std::exchange(hold.entry, {}));
}

tasks::Task<void> AssetSystem::RunLoad(std::shared_ptr<detail::AssetEntry> entry) {
    co_await _loop.Tasks().NextFrame();
    std::exception_ptr failure;
    try {
        ThrowIfFailureInjected(entry->reference);
        entry->asset = ReadAsset(entry->reference);
        entry->loaded = true;
    } catch (const AssetLoadError&) {
        failure = std::current_exception();
    } catch (const std::exception& e) {
        failure = std::make_exception_ptr(AssetLoadError(e.what()));
    }
    if (failure) {
        // The next request reads the file afresh.
        _store->Forget(entry);
        // The entry is out of the map by now, so a waiter that retries as it wakes starts a new
        // load instead of meeting this failure again.
        entry->ready.TrySetException(failure);
        co_return;
    }
    // Every request may have been dropped while the file was read.
    if (entry->holds == 0) _store->Forget(entry);
    entry->ready.TrySetResult();
}

void AssetSystem::ThrowIfFailureInjected(const std::string& reference) {
    // The count is used up by whichever load comes next, whatever its reference, and the predicate
    // is not asked then. After FailNextLoads(2), two attempts fail and the third reaches the
    // predicate.
    if (_failNext > 0) {
        --_failNext;
        throw AssetLoadError(fmt::format("{}: load failed (injected)", reference));
    }
    if (_failWhen && _failWhen(reference)) throw AssetLoadError(fmt::format("{}: load failed (injected)", reference));
}

AssetHandle AssetSystem::LoadConfigNow(std::string reference) {
    if (KindOf(reference) != AssetKind::Config)
        throw AssetLoadError(
            fmt::format("{}: a {} loads only asynchronously", reference, KindName(KindOf(reference))));
    if (auto it = _store->entries.find(reference); it != _store->entries.end()) {
        // This call cannot wait for a later frame, so it cannot join a load in progress.
        if (!it->second->loaded)
            throw AssetLoadError(fmt::format("{}: an asynchronous load is still under way", reference));
        ++it->second->holds;
        return AssetHandle(_store, it->second);
    }
    // The entry joins the map only after the read succeeds, so a failure leaves nothing behind and
    // the next call reads again.
    auto entry = std::make_shared<detail::AssetEntry>();
    entry->reference = reference;
    try {
        ThrowIfFailureInjected(reference);
        entry->asset = ReadAsset(reference);
    } catch (const AssetLoadError&) {
        throw;
    } catch (const std::exception& e) {
        throw AssetLoadError(e.what());
    }
    entry->loaded = true;
    entry->holds = 1;
    entry->ready.TrySetResult();
    _store->entries.emplace(reference, entry);
    return AssetHandle(_store, std::move(entry));
}

std::shared_ptr<const Asset> AssetSystem::ReadAsset(const std::string& reference) {
    const std::filesystem::path file = scene::ResolveDataPath(_dataRoot, reference);
    ++_store->reads[reference];
    if (KindOf(reference) == AssetKind::Config) {
        return std::make_shared<const Asset>(ConfigAsset(data::Document::Load(file, reference)));
    }
    scene::TemplateReader reader(_dataRoot, _registry);
    scene::TemplatePtr templ = reader.Load(reference);
    // Build it once without waking anything, so a broken field fails the load, not a later spawn.
    scene::World scratch;
    scene::ObjectBuilder builder(scratch, _registry);
    builder.Build(templ->Root(), nullptr, scratch.ActiveScene());
    builder.ApplyFields();
    builder.Abort();
    return std::make_shared<const Asset>(std::move(templ));
}

tasks::Task<scene::SceneObject*> AssetSystem::InstantiateAsync(std::string reference, scene::Vec3 position,
                                                                scene::Quat rotation, scene::Transform* parent,
                                                                di::Container* container) {
    // The raw parent pointer may dangle after the wait, so this Ref is taken before it and checked
    // before parent is used.
    scene::Ref<scene::SceneObject> parentRef(parent ? &parent->GameObject() : nullptr);
    AssetHandle handle = co_await LoadAssetAsync(reference);
    const scene::Template* templ = handle.Get().AsTemplate();
    if (!templ) {
        throw AssetLoadError(fmt::format("{} is a {}: only scene-object templates can be instantiated", reference,
                                         KindName(handle.Get().Kind())));
    }
    if (parent && !parentRef) {
        throw AssetLoadError(fmt::format("{}: the parent was destroyed while the template loaded", reference));
    }
    scene::SceneObject& instance = scene::Instantiate(_world, _registry, *templ, position, rotation, parent, container);
    instance.AddComponent<InstanceTracker>(std::move(handle));
    co_return &instance;
}

bool AssetSystem::ReleaseInstance(scene::SceneObject& instance) {
    auto* tracker = instance.GetComponent<InstanceTracker>();
    // Comparing stores also refuses an instance made by another asset system, which carries a
    // tracker too.
    if (!tracker || !tracker->BelongsTo(_store)) {
        log::Warning(log_texts::kReleaseOfForeignInstance, instance.Path());
        return false;
    }
    // Destruction waits for the end of the frame, so a second release in the same frame still
    // finds the tracker and is turned away here.
    if (instance.IsDestroyQueued()) {
        log::Warning(log_texts::kInstanceAlreadyReleased, instance.Path());
        return false;
    }
    scene::Destroy(instance);
    return true;
}

// Entries still loading are found too: with two requests waiting, HoldCount gives 2 while IsLoaded
// gives false.
const detail::AssetEntry* AssetSystem::FindEntry(std::string_view reference) const {
    auto it = _store->entries.find(reference);
    return it == _store->entries.end() ? nullptr : it->second.get();
}

// Reads are counted apart from the entries, so the number outlives an unload: load, release and
// load again gives 2.
std::size_t AssetSystem::ReadCount(std::string_view reference) const {
    auto it = _store->reads.find(reference);
    return it == _store->reads.end() ? 0 : it->second;
}

bool AssetSystem::IsLoaded(std::string_view reference) const {
    const auto* e = FindEntry(reference);
    return e && e->loaded;
}

int AssetSystem::HoldCount(std::string_view reference) const {
    const auto* e = FindEntry(reference);
    return e ? e->holds : 0;
}

int AssetSystem::InstanceCount(std::string_view reference) const {
    const auto* e = FindEntry(reference);
    return e ? e->instances : 0;
}

}  // namespace engine::assets
