#pragma once
#include <map>
#include <utility>
#include <vector>

#include "engine/random/random.h"
#include "libs/sdk/prism_checks.h"
#include "libs/sdk/prism_config.h"
#include "libs/sdk/prism_document.h"
#include "libs/sdk/prism_storage.h"

namespace orvane_sdk {

// What earlier launches settled: assignments (saved, or made and not yet reported) and exclusions.
struct PriorAssignments {
    const VariantMap& variants;
    const std::map<int, bool>& skipped;
    bool isFirstLaunch = false;
};

struct Resolution {
    std::vector<Parameter> parameters;  // in document order, each with its value selected
    VariantMap newAssignments;          // made in this pass
    VariantMap applied;                 // every assignment applied, new or earlier
    std::vector<int> newExclusions;     // experiments the player lost the entry roll of
};

// Turns the document into parameter values for this player:
//   1. every parameter starts at its default;
//   2. conditional values by ascending priority: the first fitting condition the parameter has a
//      value for wins (equal priorities keep document order);
//   3. experiments in document order: excluded ones are passed over; an earlier assignment is
//      applied again (unless the experiment is now skipped or its variant gone) without a new test
//      or roll; otherwise a running experiment the player is eligible for picks a variant (a draw
//      in [0, 100] over the shares, null/0 shares splitting what the others leave), is passed over
//      when a key of that variant is already claimed, and is entered when a [0, 1) draw is below
//      its percentage (else the player is excluded for good). An experiment without variants is
//      passed over, storing nothing. Later experiments override earlier ones and every condition.
// The draws come from `random` (the shared seeded generator), two per new assignment at most.
Resolution ResolvePrism(const ConfigDocument& document, const PlayerFacts& facts, const PriorAssignments& prior,
                        engine::random::IRandom& random);

// The variant a draw in [0, 100] picks.
const VariantRecord& ChooseVariant(const std::vector<VariantRecord>& variants, float draw);

}  // namespace orvane_sdk
