/*
 * Draws the symbols of one spin from a list in which repeats matter. The repeats are counted per
 * element, and the highest count limits which ability combinations can be drawn. If no ability
 * combination comes up, the general table decides between a currency combination and a single
 * symbol. Whatever was chosen is repeated to the combination's size, and distinct fillers complete
 * the rows.
 */
#include "game/slot_machine/sm_activity_generator.h"

#include <algorithm>
#include <array>

#include "game/slot_machine/base_utils.h"
#include "game/slot_machine/slot_machine_utils.h"

namespace game::slot_machine {

namespace {

constexpr std::size_t kElements = 6;

// Elements of the ability symbols by how often they occur, highest first, first appearance
// breaking ties.
struct ElementCounts {
    // Indexed by the element's numeric value, which must therefore lie in 0 to 5. Only the first
    // `size` entries of `order` mean anything.
    std::array<int, kElements> count{};
    std::array<combat::ElementType, kElements> order{};
    std::size_t size = 0;

    explicit ElementCounts(std::span<const SMActivity> activities) {
        for (SMActivity s : activities) {
            if (!s->IsAbility()) continue;
            const auto e = static_cast<std::size_t>(s->elementType);
            // The count before the increment is 0 only at an element's first appearance, so each
            // element enters `order` once.
            if (count[e]++ == 0) order[size++] = s->elementType;
        }
        // Stability is what keeps ties in order of appearance. Fire, Earth, Earth sorts to Earth
        // (2), Fire (1).
        std::stable_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(size),
                         [&](combat::ElementType a, combat::ElementType b) { return Of(a) > Of(b); });
    }
    int Of(combat::ElementType e) const { return count[static_cast<std::size_t>(e)]; }
};

}  // namespace

ActivityList SMActivityGenerator::GenerateActivities(std::span<const SMActivity> allActivities) const {
    ActivityList distinct;
    distinct.reserve(allActivities.size());
    // Uniform picks use this list, so a symbol's repeats do not make it likelier there; the
    // element counts below use the full list.
    for (SMActivity s : allActivities)
        if (std::find(distinct.begin(), distinct.end(), s) == distinct.end()) distinct.push_back(s);

    const ElementCounts elements(allActivities);
    if (elements.size == 0) throw SlotMachineError("The team's symbols hold no ability symbol");
    const int k = elements.Of(elements.order[0]);
    // With k = 2 and three entries only the first two can be drawn. This relies on the table
    // listing its sizes in ascending order from 1.
    const std::size_t tableLength = std::min(static_cast<std::size_t>(k), _config.abilitiesComboChances.size());
    const std::span<const ComboChance> abilityChances(_config.abilitiesComboChances.data(), tableLength);
    int combo = static_cast<int>(SlotMachineUtils::GetRandomCombo(abilityChances, _random).type);

    SMActivity symbol = nullptr;
    // Size 1 here means no ability combination, and the general table is drawn instead.
    if (combo >= 2) {
        std::array<combat::ElementType, kElements> candidates{};
        std::size_t n = 0;
        for (std::size_t i = 0; i < elements.size; ++i)
            if (elements.Of(elements.order[i]) >= combo) candidates[n++] = elements.order[i];
        if (n == 0) throw SlotMachineError("No element occurs often enough for the drawn combination");
        const combat::ElementType element = candidates[static_cast<std::size_t>(_random.Range(0, static_cast<int>(n)))];
        symbol = _config.AbilitySymbol(element);
        if (!symbol) throw SlotMachineError("An element of the team has no ability symbol");
    } else {
        combo = static_cast<int>(SlotMachineUtils::GetRandomCombo(_config.generalComboChances, _random).type);
        if (combo < 2) {
            // A single symbol may be of either type, so an ability symbol can still land here.
            symbol = distinct[static_cast<std::size_t>(_random.Range(0, static_cast<int>(distinct.size())))];
        } else {
            std::array<float, 16> small{};
            std::vector<float> large;
            std::span<float> weights;
            const std::size_t count = _config.generalActivitiesChances.size();
            if (count <= small.size()) {
                weights = std::span<float>(small.data(), count);
            } else {
                large.resize(count);
                weights = large;
            }
            // Only the weight of each pair is used; it is matched to generalActivities by
            // position, so both lists must keep the same order.
            for (std::size_t i = 0; i < count; ++i) weights[i] = _config.generalActivitiesChances[i].second;
            symbol = BaseUtils::GetRandomItem<SMActivity>(_config.generalActivities, weights, _random);
        }
    }
    if (combo > _config.rowsCount) throw SlotMachineError("The drawn combination is longer than the rows");

    ActivityList result(static_cast<std::size_t>(combo), symbol);
    result.reserve(static_cast<std::size_t>(_config.rowsCount));
    // `result` is also the list of symbols to avoid, and it grows with each filler. With 3 rows, a
    // combination of 2 needs one other symbol in `distinct`, and a single symbol needs two.
    for (int i = combo; i < _config.rowsCount; ++i)
        result.push_back(BaseUtils::GetRandomItem<SMActivity>(distinct, &result, _random));
    return result;
}

}  // namespace game::slot_machine
