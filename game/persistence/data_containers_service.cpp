/*
 * Keeps a list of live containers and moves their texts between them and the storage provider.
 * Signals drive it: registering loads a container, a save request writes its JSON and starts a
 * countdown, and the frame tick turns expired countdowns into flushes. Write and Flush catch and
 * log standard exceptions, so one failing container does not stop the others. The list holds raw
 * pointers, so a container must unregister before it is destroyed.
 */
#include "game/persistence/data_containers_service.h"

#include <algorithm>
#include <exception>

#include "engine/log/log.h"
#include "game/persistence/log_texts.h"

namespace game::persistence {

namespace {
const char* What(const std::exception& e) { return e.what(); }
}  // namespace

DataContainersService::DataContainersService(IStorageProvider& storageProvider, DataContainersEvent& events,
                                             engine::platform::IAppEvents& appEvents,
                                             engine::loop::MainLoop& loop)
    : _storageProvider(storageProvider) {
    _registerConnection =
        events.OnRegister().Connect([this](const std::string& key, IDataContainer& c) { OnRegister(key, c); });
    _unregisterConnection = events.OnUnregister().Connect([this](const std::string& key) { OnUnregister(key); });
    _saveConnection = events.OnSave().Connect([this](const std::string& key) { OnSave(key); });
    _focusConnection = appEvents.FocusChanged().Connect([this](bool hasFocus) { AppStateChange_Handler(hasFocus); });
    // The window system can quit without taking focus first, and headless runs never lose it.
    _quitConnection = appEvents.Quitting().Connect([this] { SaveAll(); });
    _tickConnection = loop.OnUpdate().Connect([this, &loop](float) { Tick(loop.Time().unscaledDeltaTime); });
    _storageProvider.Load();
}

DataContainersService::~DataContainersService() {
    // Ticks stop first, so no scheduled flush can start during the final save.
    _tickConnection.Reset();
    if (!_items.empty() || _unflushed) SaveAll();
}

const IDataContainer* DataContainersService::Find(const std::string& key) const {
    auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& e) { return e.first == key; });
    return it == _items.end() ? nullptr : it->second;
}

void DataContainersService::OnRegister(const std::string& key, IDataContainer& instance) {
    if (Find(key))
        engine::log::Warning(log_texts::kRegisteredTwice, key);
    else
        _items.emplace_back(key, &instance);
    // Runs for a duplicate key too: the second instance gets its state from storage although the
    // list keeps pointing at the first.
    Load(key, instance);
}

void DataContainersService::Load(const std::string& key, IDataContainer& instance) {
    std::string text;
    try {
        text = _storageProvider.GetValue(key);
        instance.FromJson(text);
        return;
    } catch (const std::exception& e) {
        engine::log::Error(log_texts::kCannotReadSaved, key, What(e), key);
    }
    // The copy must be made before anything else is saved: the next Write under this key replaces
    // the stored text. It has its own try block so that a failed copy still lets the defaults
    // load.
    try {
        _storageProvider.KeepUnreadable(key);
        _unflushed = true;
    } catch (const std::exception& e) {
        engine::log::Error(log_texts::kCannotKeepUnreadable, key, What(e));
    }
    try {
        // Empty text is the container's signal to fall back to its defaults.
        instance.FromJson(std::string());
    } catch (const std::exception& e) {
        engine::log::Error(log_texts::kCannotApplyDefaults, key, What(e));
    }
}

void DataContainersService::OnUnregister(const std::string& key) {
    auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& e) { return e.first == key; });
    if (it == _items.end()) {
        engine::log::Warning(log_texts::kUnregisterNonexistent, key);
        return;
    }
    _items.erase(it);
}

void DataContainersService::OnSave(const std::string& key) {
    const IDataContainer* container = Find(key);
    if (!container) return;
    Write(key, *container);
    // Each request restarts the countdown, so a burst shares one flush: requests at 0 s and 3 s
    // flush at about 8 s.
    _saveDelay = SAVE_DELAY;
}

bool DataContainersService::Write(const std::string& key, const IDataContainer& container) {
    try {
        _storageProvider.SetValue(key, container.ToJson());
        // Set only after SetValue succeeds; it stays true until a flush succeeds, and makes the
        // destructor save even when no container is left.
        _unflushed = true;
        return true;
    } catch (const std::exception& e) {
        engine::log::Error(log_texts::kCannotSave, key, What(e));
        return false;
    }
}

void DataContainersService::AppStateChange_Handler(bool hasFocus) {
    if (hasFocus) return;
    // The player may not come back: a phone kills a paused game without asking.
    for (const auto& [key, container] : _items) Write(key, *container);
    if (Flush()) engine::log::Info(log_texts::kSavedOnFocusLoss, _items.size());
}

void DataContainersService::SaveAll() {
    for (const auto& [key, container] : _items) Write(key, *container);
    Flush();
}

bool DataContainersService::Flush() {
    try {
        _storageProvider.Save();
        _unflushed = false;
        return true;
    } catch (const std::exception& e) {
        engine::log::Error(log_texts::kCannotFlush, SAVE_DELAY, What(e));
        ScheduleRetry();
        return false;
    }
}

// Either successful flush covers the other timer, because a flush stores everything written so
// far: the short one restarts the 60 s interval, the periodic one cancels a pending short delay.
// After a failure neither reset happens, which leaves the retry delay from Flush in place.
void DataContainersService::Tick(float dt) {
    if (TryToSave(dt)) {
        _autoSaveDelay = AUTO_SAVE_INTERVAL;
        return;
    }
    if (AutoSave(dt)) _saveDelay = 0;
}

bool DataContainersService::TryToSave(float dt) {
    // Zero or less means that no flush is pending.
    if (_saveDelay <= 0) return false;
    _saveDelay -= dt;
    if (_saveDelay > 0) return false;
    return Flush();
}

bool DataContainersService::AutoSave(float dt) {
    if (_autoSaveDelay < 0) return false;
    _autoSaveDelay -= dt;
    // The delay starts at 0, so the first frame with a positive dt takes it below zero and
    // flushes.
    if (_autoSaveDelay >= 0) return false;
    // Restarted even when the flush fails: the retry is the short delay, and a negative interval
    // would switch periodic flushing off for good.
    _autoSaveDelay = AUTO_SAVE_INTERVAL;
    return Flush();
}

}  // namespace game::persistence
