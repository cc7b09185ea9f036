#include "game/shell/startup_exit_status.h"

#include "engine/assets/asset_error.h"
#include "engine/scene/data_error.h"
#include "game/balance/config_json.h"
#include "game/balance/table_diagnostics.h"
#include "game/combat/content/content_error.h"
#include "game/shell/game_options.h"

namespace game::shell {

int StartupExitStatus(std::exception_ptr error) {
    if (!error) return kExitStartupFailed;
    try {
        std::rethrow_exception(error);
    } catch (const balance::TableError&) {
        return kExitContentErrors;
    } catch (const balance::ConfigError&) {
        return kExitContentErrors;
    } catch (const engine::scene::DataError&) {
        return kExitContentErrors;
    } catch (const engine::assets::AssetLoadError&) {
        return kExitContentErrors;
    } catch (const combat::content::ContentError&) {
        return kExitContentErrors;
    } catch (...) {
        return kExitStartupFailed;
    }
}

}  // namespace game::shell
