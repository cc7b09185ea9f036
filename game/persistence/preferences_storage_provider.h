#pragma once
#include "engine/di/inject.h"
#include "engine/storage/preferences.h"
#include "game/persistence/i_storage_provider.h"

namespace game::persistence {

// Container texts stored verbatim under the container's key, without a prefix, in preferences
// storage. A value of another type under a container's key (an INTEGER, say) is unreadable, not
// an absent text: taking it for a new player would overwrite it.
class PreferencesStorageProvider final : public IStorageProvider {
public:
    using Inject = engine::di::Inject<engine::storage::IPreferences&>;
    using Interfaces = engine::di::Interfaces<IStorageProvider>;

    explicit PreferencesStorageProvider(engine::storage::IPreferences& preferences) : _preferences(preferences) {}

    void Load() override {}
    void Save() override { _preferences.Save(); }
    std::string GetValue(std::string_view key) const override;
    void SetValue(std::string_view key, std::string_view value) override { _preferences.SetString(key, value); }
    void KeepUnreadable(std::string_view key) override;

private:
    engine::storage::IPreferences& _preferences;
};

}  // namespace game::persistence
