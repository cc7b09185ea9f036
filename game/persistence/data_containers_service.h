#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "engine/loop/main_loop.h"
#include "engine/platform/platform.h"
#include "engine/signals/connection.h"
#include "game/persistence/data_containers_event.h"
#include "game/persistence/i_data_container.h"
#include "game/persistence/i_storage_provider.h"

namespace game::persistence {

// The registry of data containers. Loads a container the moment it registers, writes its text
// into storage memory at once on every save request, and decides when storage is flushed:
//
//   save request ──> text written now, flush 5 s after the last request
//   every frame  ──> periodic flush when 60 s passed without one (the first frame flushes too)
//   focus lost, quit, teardown ──> every container written, then flushed
//
// A flush that fails is logged and retried 5 s later; the texts stay in storage memory meanwhile.
class DataContainersService {
public:
    static constexpr float SAVE_DELAY = 5.0f;
    static constexpr float AUTO_SAVE_INTERVAL = 60.0f;

    using Inject = engine::di::Inject<IStorageProvider&, DataContainersEvent&, engine::platform::IAppEvents&,
                                      engine::loop::MainLoop&>;

    // Must exist before any container initialises: a registration nobody hears is lost.
    DataContainersService(IStorageProvider& storageProvider, DataContainersEvent& events,
                          engine::platform::IAppEvents& appEvents, engine::loop::MainLoop& loop);
    // Writes what is still registered and flushes, unless nothing was written since the last flush.
    ~DataContainersService();
    DataContainersService(const DataContainersService&) = delete;
    DataContainersService& operator=(const DataContainersService&) = delete;

    // One step of the flush schedule; the main loop calls it every frame with the unscaled frame
    // time, so a paused game still saves.
    void Tick(float dt);

    // Writes every registered container, in registration order, then flushes. A container that
    // fails to write is logged with its key and the others are still written.
    void SaveAll();
    // Makes storage durable; false (and logged) when it failed.
    bool Flush();

    std::size_t Count() const { return _items.size(); }
    const IDataContainer* Find(const std::string& key) const;

private:
    void OnRegister(const std::string& key, IDataContainer& instance);
    void OnUnregister(const std::string& key);
    void OnSave(const std::string& key);
    void AppStateChange_Handler(bool hasFocus);
    void Load(const std::string& key, IDataContainer& instance);
    bool Write(const std::string& key, const IDataContainer& container);
    bool TryToSave(float dt);
    bool AutoSave(float dt);
    // A flush that failed is tried again after the short delay instead of waiting a full interval.
    void ScheduleRetry() { _saveDelay = SAVE_DELAY; }

    std::vector<std::pair<std::string, IDataContainer*>> _items;  // in registration order
    IStorageProvider& _storageProvider;
    float _saveDelay = 0;
    float _autoSaveDelay = 0;
    bool _unflushed = false;

    engine::signals::Connection _registerConnection;
    engine::signals::Connection _unregisterConnection;
    engine::signals::Connection _saveConnection;
    engine::signals::Connection _focusConnection;
    engine::signals::Connection _quitConnection;
    engine::signals::Connection _tickConnection;
};

}  // namespace game::persistence
