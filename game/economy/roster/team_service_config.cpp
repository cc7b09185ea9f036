/*
 * Turns data records into characters and into the starting roster. UnitDataFromRecord reads one
 * character, leniently for stored data and with lower bounds for designer data; FromRecord calls
 * it in the strict mode for each default unit and then checks the list as a whole. Problems are
 * reported on the field that caused them.
 */
#include "game/economy/roster/team_service_config.h"

#include <string>

namespace game::economy {

using engine::data::Field;

model::UnitData UnitDataFromRecord(const Field& record, bool designerSet) {
    record.RejectUnknown({"_id", "_level", "_tier", "_cardsCount"});
    const Field id = record["_id"];
    if (id.AsString().empty()) id.Fail("a character needs an id");
    if (!designerSet)
        return model::UnitData(id.AsString(), record.Get<int>("_level"), record.Get<int>("_tier"),
                               record.Get<int>("_cardsCount"));
    const auto nonNegative = engine::data::NonNegative<int>();
    return model::UnitData(id.AsString(), record.Get<int>("_level", nonNegative), record.Get<int>("_tier", nonNegative),
                           record.GetOr<int>("_cardsCount", 0, nonNegative));
}

TeamServiceConfig TeamServiceConfig::FromRecord(const Field& record) {
    record.RejectUnknown({"defaultUnits"});
    const Field list = record["defaultUnits"];
    std::vector<model::UnitData> units;
    for (const Field& entry : list.Elements()) {
        model::UnitData unit = UnitDataFromRecord(entry, true);
        // Compares with the units accepted so far, before this one is moved in, so for A, B, A the
        // failure is reported on the third entry's id.
        for (const auto& other : units)
            if (other.Id() == unit.Id()) entry["_id"].Fail("\"" + unit.Id() + "\" is already a default character");
        units.push_back(std::move(unit));
    }
    // The active team is built from the first three.
    if (units.size() < 3) list.Fail("the default roster needs at least three characters");
    return TeamServiceConfig(std::move(units));
}

}  // namespace game::economy
