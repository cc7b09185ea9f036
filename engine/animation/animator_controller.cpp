/*
 * Turns a controller record into checked, index-linked data. Parameters are read first, states
 * second and transitions last, because conditions, speed parameters and targets are looked up by
 * name hash and stored as positions in the lists already built. A failed lookup becomes an error
 * on the field that held the name, and the code after a Fail relies on that call not returning.
 */
#include "engine/animation/animator_controller.h"

#include <array>
#include <set>

#include "engine/animation/string_hash.h"

namespace engine::data {

std::span<const EnumEntry<animation::AnimatorParameterType>> EnumTable<animation::AnimatorParameterType>::Entries() {
    using T = animation::AnimatorParameterType;
    // Static storage, because the returned span only points at the entries and must outlive the
    // call. The size is written out: a fifth row does not compile until it is raised.
    static constexpr std::array<EnumEntry<T>, 4> kEntries{{
        {T::Float, "Float"},
        {T::Int, "Int"},
        {T::Bool, "Bool"},
        {T::Trigger, "Trigger"},
    }};
    return kEntries;
}

std::span<const EnumEntry<animation::ConditionMode>> EnumTable<animation::ConditionMode>::Entries() {
    using M = animation::ConditionMode;
    static constexpr std::array<EnumEntry<M>, 6> kEntries{{
        {M::If, "If"},
        {M::IfNot, "IfNot"},
        {M::Equals, "Equals"},
        {M::NotEqual, "NotEqual"},
        {M::Greater, "Greater"},
        {M::Less, "Less"},
    }};
    return kEntries;
}

}  // namespace engine::data

namespace engine::animation {

namespace {

constexpr std::size_t npos = AnimatorController::npos;

// Returns the first match from the front, or npos when there is none or the list is empty. Only
// hashes are compared, so nameHash must be filled in beforehand, and two names with one hash count
// as the same.
std::size_t IndexByName(const auto& items, std::uint32_t hash) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].nameHash == hash) return i;
    return npos;
}

// Only the default of the parameter's own type is filled: type "Int" with "default": 3 sets
// defaultInt to 3 and leaves defaultFloat at 0 and defaultBool at false.
AnimatorParameter ReadParameter(const data::Field& f) {
    f.RejectUnknown({"name", "type", "default"});
    AnimatorParameter p;
    p.name = f.Get<std::string>("name");
    if (p.name.empty()) f["name"].Fail("a parameter needs a name");
    p.nameHash = StringToHash(p.name);
    p.type = f.Get<AnimatorParameterType>("type");
    if (auto d = f.Find("default")) {
        switch (p.type) {
            case AnimatorParameterType::Float: p.defaultFloat = d->AsFloat(); break;
            case AnimatorParameterType::Int: p.defaultInt = d->AsInt<std::int32_t>(); break;
            case AnimatorParameterType::Bool: p.defaultBool = d->AsBool(); break;
            case AnimatorParameterType::Trigger: d->Fail("a trigger has no default: it starts unset"); break;
        }
    }
    return p;
}

// The parameter is resolved first because its type decides which modes are legal and which value
// member is filled. With an Int "id" second in the list, {"parameter": "id", "mode": "Equals",
// "value": 0} gives parameter 1, mode Equals and intThreshold 0.
AnimatorCondition ReadCondition(const data::Field& f, const std::vector<AnimatorParameter>& parameters) {
    f.RejectUnknown({"parameter", "mode", "value"});
    AnimatorCondition c;
    const data::Field nameField = f["parameter"];
    const std::string& name = nameField.StringRef();
    c.parameter = IndexByName(parameters, StringToHash(name));
    if (c.parameter == npos) nameField.Fail("no parameter is named '" + name + "'");
    const AnimatorParameterType type = parameters[c.parameter].type;
    const auto modeField = f.Find("mode");
    using M = ConditionMode;
    switch (type) {
        case AnimatorParameterType::Trigger:
            c.mode = modeField ? modeField->AsEnum<M>() : M::If;
            // modeField holds a value whenever this fails, since a missing mode has just become
            // If.
            if (c.mode != M::If) modeField->Fail("a trigger condition is \"If\"");
            if (auto v = f.Find("value")) v->Fail("a trigger condition takes no value");
            break;
        case AnimatorParameterType::Bool:
            c.mode = modeField ? modeField->AsEnum<M>() : M::If;
            if (c.mode == M::If || c.mode == M::IfNot) {
                if (auto v = f.Find("value")) v->Fail("\"If\" and \"IfNot\" take no value");
            } else if (c.mode == M::Equals || c.mode == M::NotEqual) {
                c.boolValue = f.Get<bool>("value");
            } else {
                modeField->Fail("a bool condition is \"If\", \"IfNot\", \"Equals\" or \"NotEqual\"");
            }
            break;
        case AnimatorParameterType::Int:
            // modeField is empty here, so the error goes through Child instead. Numbers have no
            // default mode, unlike bools and triggers.
            if (!modeField) f.Child("mode").Fail("an int condition needs \"Equals\", \"NotEqual\", \"Greater\" or \"Less\"");
            c.mode = modeField->AsEnum<M>();
            if (c.mode == M::If || c.mode == M::IfNot)
                modeField->Fail("an int condition is \"Equals\", \"NotEqual\", \"Greater\" or \"Less\"");
            c.intThreshold = f.Get<std::int32_t>("value");
            break;
        case AnimatorParameterType::Float:
            if (!modeField) f.Child("mode").Fail("a float condition needs \"Greater\" or \"Less\"");
            c.mode = modeField->AsEnum<M>();
            if (c.mode != M::Greater && c.mode != M::Less) modeField->Fail("a float condition is \"Greater\" or \"Less\"");
            c.floatThreshold = f.Get<float>("value");
            break;
    }
    return c;
}

// Needs the full state list, as the target is stored as an index into it. "canTransitionToSelf" is
// an accepted key only with fromAnyState; elsewhere writing it is an error, even as false.
AnimatorTransition ReadTransition(const data::Field& f, const std::vector<AnimatorParameter>& parameters,
                                  const std::vector<AnimatorState>& states, bool fromAnyState) {
    if (fromAnyState) f.RejectUnknown({"to", "exitTime", "conditions", "canTransitionToSelf"});
    else f.RejectUnknown({"to", "exitTime", "conditions"});
    AnimatorTransition t;
    const data::Field to = f["to"];
    t.target = IndexByName(states, StringToHash(to.StringRef()));
    if (t.target == npos) to.Fail("no state is named '" + to.StringRef() + "'");
    if (auto exit = f.Find("exitTime")) {
        t.hasExitTime = true;
        // Values above 1 are accepted, since normalised time goes on counting: 1.5 falls halfway
        // through the second pass.
        t.exitTime = exit->AsFloat(data::NonNegative<float>());
    }
    t.canTransitionToSelf = f.GetOr<bool>("canTransitionToSelf", false);
    if (auto conditions = f.Find("conditions"))
        for (const data::Field& c : conditions->Elements()) t.conditions.push_back(ReadCondition(c, parameters));
    // Without either, it would be taken on every step, for ever.
    if (!t.hasExitTime && t.conditions.empty()) f.Fail("a transition needs conditions or an exit time");
    return t;
}

}  // namespace

// Nothing is checked here: targets, parameter indices and defaultState must already fit the lists
// passed in. Hashes may be left unset, as they are recomputed from the names.
AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorState> states,
                                       std::vector<AnimatorTransition> anyStateTransitions, std::size_t defaultState)
    : _name(std::move(name)),
      _parameters(std::move(parameters)),
      _states(std::move(states)),
      _anyStateTransitions(std::move(anyStateTransitions)),
      _defaultState(defaultState) {
    for (auto& p : _parameters) p.nameHash = StringToHash(p.name);
    for (auto& s : _states) s.nameHash = StringToHash(s.name);
}

AnimatorController AnimatorController::FromRecord(const data::Field& record, const StateBehaviourRegistry& behaviours,
                                                  const ClipResolver& clips) {
    record.RejectUnknown({"parameters", "defaultState", "states", "anyStateTransitions"});
    AnimatorController c;
    c._name = record.File();
    if (auto parameters = record.Find("parameters")) {
        for (const data::Field& f : parameters->Elements()) {
            AnimatorParameter p = ReadParameter(f);
            // Tested before the push, or the parameter would find itself. Unique hashes keep the
            // later lookups unambiguous.
            if (IndexByName(c._parameters, p.nameHash) != npos) f["name"].Fail("parameter '" + p.name + "' is named twice");
            c._parameters.push_back(std::move(p));
        }
    }
    const data::Field statesField = record["states"];
    // Kept for the second pass below, where stateFields[i] must describe _states[i]; the loop
    // therefore adds exactly one state per field, in file order.
    const std::vector<data::Field> stateFields = statesField.Elements();
    if (stateFields.empty()) statesField.Fail("a controller needs at least one state");
    // States first, so transitions may lead to any of them.
    for (const data::Field& f : stateFields) {
        f.RejectUnknown({"name", "clip", "speed", "speedParameter", "behaviours", "transitions"});
        AnimatorState s;
        s.name = f.Get<std::string>("name");
        if (s.name.empty()) f["name"].Fail("a state needs a name");
        s.nameHash = StringToHash(s.name);
        if (IndexByName(c._states, s.nameHash) != npos) f["name"].Fail("state '" + s.name + "' is named twice");
        if (auto clip = f.Find("clip")) {
            // A string goes to the resolver, which may hand out a shared clip; a record written in
            // place makes a clip of this state's own, named after the state.
            if (clip->IsString()) s.clip = clips(*clip);
            else s.clip = std::make_shared<const AnimationClip>(AnimationClip::FromRecord(*clip, s.name));
        }
        s.speed = f.GetOr<float>("speed", 1.0f, data::NonNegative<float>());
        if (auto sp = f.Find("speedParameter")) {
            // npos is also the member's initial value, meaning no multiplier, so a wrong name has
            // to fail here or it would pass for none.
            s.speedParameter = IndexByName(c._parameters, StringToHash(sp->StringRef()));
            if (s.speedParameter == npos) sp->Fail("no parameter is named '" + sp->StringRef() + "'");
            if (c._parameters[s.speedParameter].type != AnimatorParameterType::Float)
                sp->Fail("the speed parameter must be a Float");
        }
        if (auto list = f.Find("behaviours")) {
            for (const data::Field& b : list->Elements()) {
                b.RejectUnknown({"type", "fields"});
                const data::Field typeField = b["type"];
                const StateBehaviourRegistry::Factory* make = behaviours.Find(typeField.StringRef());
                if (!make) typeField.Fail("no state behaviour type is named '" + typeField.StringRef() + "'");
                // The factory is copied out of the registry, so the definition does not depend on
                // the pointer Find returned.
                StateBehaviourDefinition definition{typeField.StringRef(), *make, b.Child("fields")};
                // Checked here, once: every animator's instance reads the same fields.
                (*make)()->FromRecord(definition.fields);
                s.behaviours.push_back(std::move(definition));
            }
        }
        c._states.push_back(std::move(s));
    }
    // _states no longer grows, so a target index is final. If "Attack" is the second state, a
    // transition with "to": "Attack" gets target 1.
    for (std::size_t i = 0; i < stateFields.size(); ++i) {
        if (auto list = stateFields[i].Find("transitions"))
            for (const data::Field& t : list->Elements())
                c._states[i].transitions.push_back(ReadTransition(t, c._parameters, c._states, false));
    }
    if (auto list = record.Find("anyStateTransitions"))
        for (const data::Field& t : list->Elements())
            c._anyStateTransitions.push_back(ReadTransition(t, c._parameters, c._states, true));
    // Without the key _defaultState stays 0, the first state in the file, which exists because an
    // empty list was refused above.
    if (auto d = record.Find("defaultState")) {
        c._defaultState = IndexByName(c._states, StringToHash(d->StringRef()));
        if (c._defaultState == npos) d->Fail("no state is named '" + d->StringRef() + "'");
    }
    return c;
}

// Compare the result with npos before indexing; an index is meaningful for this controller only.
std::size_t AnimatorController::FindParameter(std::uint32_t nameHash) const { return IndexByName(_parameters, nameHash); }
std::size_t AnimatorController::FindState(std::uint32_t nameHash) const { return IndexByName(_states, nameHash); }

}  // namespace engine::animation
