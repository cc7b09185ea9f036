#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/field.h"
#include "game/combat/abilities/ability_types.h"
#include "game/model/currency_type.h"
#include "game/slot_machine/sm_activity_types.h"

namespace game::slot_machine {

// One symbol of the reels: data/slot/symbols/<name>.json, named by its file's stem.
//
//   {"type": "Ability", "elementType": "Fire", "combo": "Combo1", "icon": "art/icons/element_fire.svg"}
//   {"type": "Currency", "currency": "Soft", "combo": "Combo3", "icon": "art/icons/icon_trophy.svg"}
//
// `combo` is the symbol's grade: the column of the combo multiplier matrix. A currency symbol
// names no element and an ability symbol no currency. Symbols are compared by identity (the same
// asset), never by content.
struct SMActivityAsset {
    std::string name;
    SMActivityType type = SMActivityType::Currency;
    model::CurrencyType currency = model::CurrencyType::Soft;
    combat::ElementType elementType = combat::ElementType::Earth;
    ComboType combo = ComboType::Combo1;
    std::string icon;

    bool IsAbility() const { return type == SMActivityType::Ability; }
    bool IsCurrency() const { return type == SMActivityType::Currency; }
    int Grade() const { return static_cast<int>(combo); }

    // Fails (engine::data::DataError) on an unknown or missing field or an unknown name.
    static SMActivityAsset FromRecord(const engine::data::Field& root, std::string name);
};

using SMActivity = const SMActivityAsset*;
using ActivityList = std::vector<SMActivity>;

// Every symbol of a folder, by name; owns them, so their addresses are their identities.
class SymbolLibrary {
public:
    void Add(std::shared_ptr<const SMActivityAsset> symbol);
    // Null when there is no such symbol.
    SMActivity Find(std::string_view name) const;
    std::size_t Size() const { return _symbols.size(); }
    const std::map<std::string, std::shared_ptr<const SMActivityAsset>, std::less<>>& All() const { return _symbols; }

private:
    std::map<std::string, std::shared_ptr<const SMActivityAsset>, std::less<>> _symbols;
};

// The symbols' folder inside a data folder, as references name it.
inline constexpr std::string_view kSymbolFolder = "slot/symbols";

// Reads every *.json of <dataRoot>/slot/symbols in name order. Errors name "slot/symbols/<file>"
// and the field; an icon must name a file of the data folder. With `problems`, every bad file is
// reported there and left out, so one run lists them all; without, the first one throws.
SymbolLibrary LoadSymbolFolder(const std::filesystem::path& dataRoot,
                               std::vector<engine::data::DataError>* problems = nullptr);

}  // namespace game::slot_machine
