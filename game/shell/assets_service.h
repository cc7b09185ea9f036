#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/assets/asset_system.h"
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/loop/main_loop.h"
#include "engine/tasks/cancellation.h"
#include "game/shell/i_assets_service.h"

namespace game::shell {

// A reference-counted cache of loaded assets.
//
//   GetContainer: cached -> one more holder
//                 loading already -> wait for that load, then one more holder (one load, one count)
//                 otherwise load; each failure is logged and retried after 2, 4, 8, 16, 32 s and
//                 then every 60 s, until one succeeds (which starts the delays again from 2 s)
//   ReleaseContainer / last instance released: the asset is freed once it has neither holders
//                 nor live instances
// The retry is a loop that teardown cancels.
class AssetsService final : public IAssetsService, public engine::di::IDisposable {
public:
    static constexpr int MaxRetryDelay = 60;

    using Inject = engine::di::Inject<engine::di::Container&, engine::assets::AssetSystem&, engine::loop::MainLoop&>;
    using Interfaces = engine::di::Interfaces<IAssetsService, engine::di::IDisposable>;

    AssetsService(engine::di::Container& diContainer, engine::assets::AssetSystem& assets,
                  engine::loop::MainLoop& loop);
    ~AssetsService() override;

    engine::tasks::Task<AssetContainer*> GetContainer(std::string reference) override;
    void ReleaseContainer(AssetContainer& container) override;
    void Dispose() override;

    // Holders of the reference's container (0 when not cached).
    int HolderCount(const std::string& reference) const;
    bool IsCached(const std::string& reference) const { return _assetsContainersCache.contains(reference); }
    // The delay before the next retry after n consecutive failures.
    static double RetryDelaySeconds(int failures);

private:
    struct PendingLoad {
        bool done = false;       // in the cache now
        bool abandoned = false;  // its requester went away: the next waiter loads instead
    };

    engine::tasks::Task<AssetContainer*> Load(std::string reference, std::shared_ptr<PendingLoad> pending);
    void FreeWhenUnused(const std::string& reference);

    engine::di::Container& _diContainer;
    engine::assets::AssetSystem& _assets;
    engine::loop::MainLoop& _loop;
    std::map<std::string, std::unique_ptr<AssetContainer>, std::less<>> _assetsContainersCache;
    std::map<std::string, int, std::less<>> _containersRefsCount;
    std::map<std::string, std::shared_ptr<PendingLoad>, std::less<>> _loading;
    int _exceptionsCount = 0;
    engine::tasks::CancellationSource _teardown;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game::shell
