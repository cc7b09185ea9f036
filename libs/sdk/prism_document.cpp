/*
 * Turns the config service's JSON into plain records, keeping the document's order throughout.
 * FromRecord goes down from the root, and each Read function handles one kind of object and passes
 * nested ones on. A check that fails calls Fail on the field at fault, so the error points at that
 * place. Links between records are not checked here: a condition id that no condition has is
 * accepted, and the resolver then finds no use for it.
 */
#include "libs/sdk/prism_document.h"

#include <set>
#include <unordered_set>

namespace orvane_sdk {
namespace {

using engine::data::Field;

SegmentRecord ReadSegment(const Field& f) {
    SegmentRecord s;
    s.id = f.Get<int>("id");
    s.type = f.Get<std::string>("type");
    const Field values = f["value"];
    if (!values.IsArray()) values.Fail("expected an array, found " + std::string(values.KindName()));
    // The values stay raw JSON because the segment's type decides only at test time whether they
    // are read as numbers or as texts.
    for (const Field& v : values.Elements()) s.values.push_back(v.JsonValue());
    s.option = f.Get<std::string>("option");
    s.condition = f.Get<std::string>("condition");
    return s;
}

PerformedEventRecord ReadPerformedEvent(const Field& f) {
    PerformedEventRecord e;
    e.id = f.Get<int>("id");
    e.name = f.Get<std::string>("name");
    e.count = f.Get<int>("count");
    e.condition = f.Get<std::string>("condition");
    return e;
}

// The two lists sit directly in the condition's or experiment's own object, so callers pass that
// object itself.
Requirements ReadRequirements(const Field& f) {
    Requirements r;
    for (const Field& s : f["segments"].Elements()) r.segments.push_back(ReadSegment(s));
    for (const Field& e : f["performed_events"].Elements()) r.performedEvents.push_back(ReadPerformedEvent(e));
    return r;
}

ParameterRecord ReadParameter(const Field& f) {
    ParameterRecord p;
    p.id = f.Get<int>("id");
    p.key = f.Get<std::string>("key");
    p.defaultValue = f["value"].JsonValue();
    p.description = f.Get<std::string>("description");
    // Ids seen within this parameter only; different parameters may use the same condition. The
    // resolver takes the first value that matches an id, so a second one could never be selected.
    std::set<int> seen;
    for (const Field& c : f["conditions"].Elements()) {
        ValueByCondition v;
        v.value = c["value"].JsonValue();
        v.conditionId = c.Get<int>("condition_id");
        if (!seen.insert(v.conditionId).second)
            c["condition_id"].Fail("condition " + std::to_string(v.conditionId) + " is given twice");
        p.conditions.push_back(std::move(v));
    }
    return p;
}

VariantRecord ReadVariant(const Field& f) {
    VariantRecord v;
    v.id = f.Get<int>("id");
    v.name = f.Get<std::string>("name");
    v.percentage = f["percentage"].As<std::optional<float>>().value_or(0.0f);
    // Each share is checked alone, not the sum: two variants of 80 are accepted, and ChooseVariant
    // copes with the excess.
    if (v.percentage < 0 || v.percentage > 100) f["percentage"].Fail("expected a share from 0 to 100");
    for (const Field& p : f["parameters"].Elements()) {
        VariantParameterRecord r;
        r.key = p.Get<std::string>("key");
        r.value = p["value"].JsonValue();
        // The value is read even when this flag is true; the resolver then ignores it and takes
        // the parameter's default.
        r.useDefaultValue = p.Get<bool>("use_default_value");
        v.parameters.push_back(std::move(r));
    }
    return v;
}

ExperimentRecord ReadExperiment(const Field& f) {
    ExperimentRecord e;
    e.id = f.Get<int>("id");
    e.name = f.Get<std::string>("name");
    e.description = f.Get<std::string>("description");
    e.status = f.Get<ExperimentStatus>("status");
    e.newUsersOnly = f.Get<bool>("new_users_only");
    // Not optional, unlike a variant's share: this is the part of eligible players who enter the
    // experiment.
    e.percentage = f.Get<float>("percentage", engine::data::Between(0.0f, 100.0f));
    for (const Field& v : f["variants"].Elements()) e.variants.push_back(ReadVariant(v));
    e.requirements = ReadRequirements(f);
    return e;
}

}  // namespace

ConfigDocument ConfigDocument::FromRecord(const Field& root) {
    ConfigDocument d;
    const Field remote = root["remote_config"];
    // Keys must be unique because the resolver and PrismConfig both look parameters up by key.
    std::unordered_set<std::string> keys;
    for (const Field& p : remote["parameters"].Elements()) {
        ParameterRecord parameter = ReadParameter(p);
        if (!keys.insert(parameter.key).second) p["key"].Fail("the key \"" + parameter.key + "\" is given twice");
        d.parameters.push_back(std::move(parameter));
    }
    for (const Field& c : remote["conditions"].Elements()) {
        ConditionRecord condition;
        condition.id = c.Get<int>("id");
        condition.name = c.Get<std::string>("name");
        condition.priority = c.Get<int>("priority");
        condition.requirements = ReadRequirements(c);
        d.conditions.push_back(std::move(condition));
    }
    // The order matters later: an experiment applied earlier can keep a new assignment from using
    // the same parameter.
    for (const Field& e : root["experiments"].Elements()) d.experiments.push_back(ReadExperiment(e));
    return d;
}

}  // namespace orvane_sdk
