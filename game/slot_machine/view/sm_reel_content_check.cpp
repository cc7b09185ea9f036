/*
 * Reports symbols that share an icon. The first name seen with an icon stays its owner, since
 * emplace doesn't replace an entry: if a, b and c share one, b and c are each reported against a.
 * Entries in the library must be non-null.
 */
#include "game/slot_machine/view/sm_reel_content_check.h"

#include <fmt/format.h>

#include <map>
#include <string>

namespace game::slot_machine {

std::vector<engine::data::DataError> CheckReelIcons(const SymbolLibrary& symbols) {
    std::vector<engine::data::DataError> problems;
    std::map<std::string, std::string, std::less<>> firstByIcon;
    for (const auto& [name, symbol] : symbols.All()) {
        auto [it, fresh] = firstByIcon.emplace(symbol->icon, name);
        if (fresh) continue;
        problems.emplace_back(fmt::format("{}/{}.json", kSymbolFolder, name), "/icon",
                              fmt::format("\"{}\" is also the icon of symbol \"{}\": the reels tell symbols apart by "
                                          "icon, so one of them could never be shown",
                                          symbol->icon, it->second));
    }
    return problems;
}

}  // namespace game::slot_machine
