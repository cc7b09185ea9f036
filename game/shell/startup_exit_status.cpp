/*
 * Sorts a start-up failure into one of two exit statuses by rethrowing the stored exception and
 * letting its type choose the handler.
 */
#include "game/shell/startup_exit_status.h"

#include "engine/assets/asset_error.h"
#include "engine/data/data_error.h"
#include "game/balance/table_diagnostics.h"
#include "game/shell/game_options.h"

namespace game::shell {

int StartupExitStatus(std::exception_ptr error) {
    // Rethrowing a null exception_ptr is undefined, so a missing error returns here as a plain
    // start-up failure.
    if (!error) return kExitStartupFailed;
    try {
        std::rethrow_exception(error);
    } catch (const balance::TableError&) {
        return kExitContentErrors;
    } catch (const engine::data::DataError&) {
        return kExitContentErrors;
    } catch (const engine::assets::AssetLoadError&) {
        return kExitContentErrors;
    } catch (...) {
        return kExitStartupFailed;
    }
}

}  // namespace game::shell
