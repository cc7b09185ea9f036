/*
 * Works out the value of every parameter for one player. Each parameter starts at its default,
 * then the first fitting condition by priority may replace it, and last the experiments, in
 * document order, override both. Earlier assignments and exclusions are read from prior, and new
 * ones are only returned in the Resolution, so storing them is left to the caller. Random numbers
 * are drawn only for experiments the player has no earlier record for.
 */
#include "libs/sdk/prism_resolver.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace orvane_sdk {

// Needs at least one variant. Variants with share 0 split what the explicit ones leave: shares 50,
// 0, 0 become 50, 25, 25, and a draw of 60 passes the first total of 50 and takes the second
// variant at 75.
const VariantRecord& ChooseVariant(const std::vector<VariantRecord>& variants, float draw) {
    float explicitSum = 0;
    int implicitCount = 0;
    for (const auto& v : variants) {
        if (v.percentage != 0) explicitSum += v.percentage;
        else ++implicitCount;
    }
    // Explicit shares above 100 in all leave nothing to share, never less than nothing.
    const float implicitShare =
        implicitCount > 0 ? std::max(0.0f, 100.0f - explicitSum) / static_cast<float>(implicitCount) : 0.0f;
    float total = 0;
    for (const auto& v : variants) {
        total += v.percentage != 0 ? v.percentage : implicitShare;
        if (draw <= total) return v;
    }
    // Reached when the draw lies above the total, through rounding or because explicit shares sum
    // to less than 100: with 20 and 30, a draw of 90 takes the last.
    return variants.back();
}

Resolution ResolvePrism(const ConfigDocument& document, const PlayerFacts& facts, const PriorAssignments& prior,
                        engine::random::IRandom& random) {
    Resolution out;
    out.parameters.reserve(document.parameters.size());
    std::unordered_map<std::string_view, std::size_t> byKey;
    byKey.reserve(document.parameters.size());
    for (const ParameterRecord& record : document.parameters) {
        Parameter p;
        p.Id = record.id;
        p.Key = record.key;
        p.DefaultValue = record.defaultValue;
        p.Description = record.description;
        p.ValuesByConditions.reserve(record.conditions.size());
        for (const auto& c : record.conditions) p.ValuesByConditions.push_back({c.value, c.conditionId});
        p.SelectValueVariant(record.defaultValue);
        out.parameters.push_back(std::move(p));
    }
    // Filled only after the vector is complete, since the keys are views into its elements; adding
    // parameters later could leave them dangling.
    for (std::size_t i = 0; i < out.parameters.size(); ++i) byKey.emplace(out.parameters[i].Key, i);

    // Conditions: each is tested at most once, and only when some parameter asks for it.
    std::vector<const ConditionRecord*> byPriority;
    byPriority.reserve(document.conditions.size());
    for (const auto& c : document.conditions) byPriority.push_back(&c);
    // The lowest priority number is tried first, and the stable sort keeps document order between
    // equals.
    std::stable_sort(byPriority.begin(), byPriority.end(),
                     [](const ConditionRecord* a, const ConditionRecord* b) { return a->priority < b->priority; });
    std::unordered_map<int, bool> fits;
    auto conditionFits = [&](const ConditionRecord& c) {
        // The result is cached by condition id, so parameters that share a condition do not test
        // it again.
        auto [it, inserted] = fits.try_emplace(c.id, false);
        if (inserted) it->second = RequirementsFit(c.requirements, facts);
        return it->second;
    };
    for (Parameter& p : out.parameters) {
        if (p.ValuesByConditions.empty()) continue;
        for (const ConditionRecord* c : byPriority) {
            const auto value = std::find_if(p.ValuesByConditions.begin(), p.ValuesByConditions.end(),
                                            [&](const ValueByConditionId& v) { return v.conditionId == c->id; });
            if (value == p.ValuesByConditions.end()) continue;
            if (!conditionFits(*c)) continue;
            p.SelectValueVariant(value->value);
            break;
        }
    }

    // Experiments.
    std::unordered_set<std::string_view> claimed;
    for (const ExperimentRecord& e : document.experiments) {
        if (auto s = prior.skipped.find(e.id); s != prior.skipped.end() && s->second) continue;
        const VariantRecord* variant = nullptr;
        // A saved assignment skips the launch, requirement and percentage checks, so a player
        // keeps the variant while the experiment is collecting too. If the variant has left the
        // document, nothing is applied.
        if (auto saved = prior.variants.find(e.id); saved != prior.variants.end()) {
            if (e.status == ExperimentStatus::skipped) continue;
            const auto found = std::find_if(e.variants.begin(), e.variants.end(),
                                            [&](const VariantRecord& v) { return v.id == saved->second; });
            if (found == e.variants.end()) continue;
            variant = &*found;
        } else {
            if (e.status != ExperimentStatus::running) continue;
            if (e.newUsersOnly && !prior.isFirstLaunch) continue;
            if (e.variants.empty()) continue;
            if (!RequirementsFit(e.requirements, facts)) continue;
            // The variant is drawn before the entry roll because the clash test needs its
            // parameters. Swapping the two draws would change the results of a seeded generator.
            const VariantRecord& chosen = ChooseVariant(e.variants, random.Range(0.0f, 100.0f));
            const bool taken = std::any_of(chosen.parameters.begin(), chosen.parameters.end(),
                                           [&](const VariantParameterRecord& p) { return claimed.contains(p.key); });
            // A clash is not recorded as an exclusion, unlike a failed roll below.
            if (taken) continue;
            // With a percentage of 25 the limit is 0.25: a roll of 0.2 enters and 0.3 is excluded.
            if (!(random.HalfOpenValue() < e.percentage / 100.0f)) {
                out.newExclusions.push_back(e.id);
                continue;
            }
            out.newAssignments[e.id] = chosen.id;
            variant = &chosen;
        }
        out.applied[e.id] = variant->id;
        // Every key is claimed, even one that matches no parameter and is passed over below.
        for (const auto& p : variant->parameters) claimed.insert(p.key);
        for (const auto& p : variant->parameters) {
            auto it = byKey.find(p.key);
            if (it == byKey.end()) continue;
            Parameter& target = out.parameters[it->second];
            // The default here is the document's, so it also undoes a value that a condition
            // selected above.
            target.SelectValueVariant(p.useDefaultValue ? target.DefaultValue : p.value);
        }
    }
    return out;
}

}  // namespace orvane_sdk
