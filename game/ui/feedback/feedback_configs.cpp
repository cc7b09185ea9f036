/*
 * Reads the feedback configuration records and checks the content they describe. Each FromRecord
 * turns one data field into a struct, refusing unknown keys and values out of range, and the
 * config records build their lists from the element records. The Find methods then search those
 * lists linearly at run time. CheckFeedbackContent goes further than parsing: it loads the three
 * files under a data root and collects missing templates and missing enumeration entries as
 * errors, since a single record cannot see either.
 */
#include "game/ui/feedback/feedback_configs.h"

#include <set>
#include <utility>

#include "engine/data/data_reference.h"
#include "engine/data/document.h"

namespace game::ui::feedback {

namespace {

using engine::data::Field;

// Judges only the reference string; whether the file exists is left to RequireFile, which knows
// the data root.
std::string ReadTemplate(const Field& f) {
    std::string reference = f.AsString();
    if (auto problem = engine::data::DataReferenceProblem(reference)) f.Fail(*problem);
    return reference;
}

// Keeps the file's order, which decides between duplicates: of two entries with the same key, the
// Find methods return the earlier.
template <class T>
std::vector<T> ReadList(const Field& list) {
    std::vector<T> out;
    for (const Field& e : list.Elements()) out.push_back(T::FromRecord(e));
    return out;
}

}  // namespace

std::optional<engine::ui::Color> ParseHexColor(std::string_view text) {
    // Seven or nine characters leave three or four whole digit pairs after the '#', so text[k]
    // stays in range and c stays below 4.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 1, so a six-digit colour comes out opaque.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char ch = text[k];
            int digit;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else return std::nullopt;
            // Two digits build one byte: "80" gives 8 * 16 + 0 = 128, about 0.502 after the
            // division by 255.
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return engine::ui::Color{channels[0], channels[1], channels[2], channels[3]};
}

ToastData ToastData::FromRecord(const Field& f) {
    // A key read below must be listed here too, or a record that carries it is refused.
    f.RejectUnknown({"type", "view", "duration", "showDuration", "hideDuration"});
    ToastData d;
    d.type = f["type"].AsEnum<ToastType>();
    d.view = ReadTemplate(f["view"]);
    // Left without a range check because a negative duration is a valid setting; the show and hide
    // times may be zero but not negative.
    d.duration = f.Get<float>("duration");
    d.showDuration = f.Get<float>("showDuration", engine::data::NonNegative<float>());
    d.hideDuration = f.Get<float>("hideDuration", engine::data::NonNegative<float>());
    return d;
}

ToastsConfig ToastsConfig::FromRecord(const Field& root) {
    root.RejectUnknown({"serviceTemplate", "toastList"});
    // The values follow the member order of ToastsConfig, and braces evaluate left to right, so
    // the template is read before the list.
    return {ReadTemplate(root["serviceTemplate"]), ReadList<ToastData>(root["toastList"])};
}

// The pointer leads into toastList, so it holds only while this config lives and the list is
// unchanged.
const ToastData* ToastsConfig::Find(ToastType type) const {
    for (const auto& d : toastList)
        if (d.type == type) return &d;
    return nullptr;
}

ProgressBarData ProgressBarData::FromRecord(const Field& f) {
    f.RejectUnknown({"type", "view", "crown"});
    ProgressBarData d;
    d.type = f["type"].AsEnum<ProgressBarType>();
    d.view = ReadTemplate(f["view"]);
    // Optional, and false when left out; CheckFeedbackContent still demands it of the Enemy bar.
    d.crown = f.GetOr<bool>("crown", false);
    return d;
}

ProgressBarsConfig ProgressBarsConfig::FromRecord(const Field& root) {
    root.RejectUnknown({"serviceTemplate", "progressBars"});
    return {ReadTemplate(root["serviceTemplate"]), ReadList<ProgressBarData>(root["progressBars"])};
}

const ProgressBarData* ProgressBarsConfig::Find(ProgressBarType type) const {
    for (const auto& d : progressBars)
        if (d.type == type) return &d;
    return nullptr;
}

EffectDisplayStyle EffectDisplayStyle::FromRecord(const Field& f) {
    f.RejectUnknown({"minSize", "maxSize", "maxValue", "color"});
    EffectDisplayStyle s;
    // Must be read before maxSize, whose lower bound it is; equal sizes are allowed and give every
    // number the same size.
    s.minSize = f.Get<float>("minSize", engine::data::Above<float>(0.0f));
    s.maxSize = f.Get<float>("maxSize", engine::data::AtLeast<float>(s.minSize));
    // The size rule divides by it.
    s.maxValue = f.Get<float>("maxValue", engine::data::Above<float>(0.0f));
    s.color = f.GetOr<std::string>("color", s.color);
    // A missing colour keeps the default "#FFFFFF", which passes. The style stores the text, not
    // the parsed colour, so users have to parse it again.
    if (!ParseHexColor(s.color)) f["color"].Fail("a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
    return s;
}

EffectDisplayParams EffectDisplayParams::FromRecord(const Field& f) {
    f.RejectUnknown({"statType", "effectDisplayGroupType", "view", "style"});
    EffectDisplayParams p;
    p.statType = f["statType"].AsEnum<combat::StatType>();
    p.effectDisplayGroupType = f["effectDisplayGroupType"].AsEnum<EffectDisplayGroupType>();
    p.view = ReadTemplate(f["view"]);
    p.style = EffectDisplayStyle::FromRecord(f["style"]);
    return p;
}

EffectComboParams EffectComboParams::FromRecord(const Field& f) {
    f.RejectUnknown({"elementType", "view", "style"});
    EffectComboParams p;
    p.elementType = f["elementType"].AsEnum<combat::ElementType>();
    p.view = ReadTemplate(f["view"]);
    p.style = EffectDisplayStyle::FromRecord(f["style"]);
    return p;
}

EffectDisplayConfig EffectDisplayConfig::FromRecord(const Field& root) {
    root.RejectUnknown({"serviceTemplate", "effectsList", "effectComboList"});
    return {ReadTemplate(root["serviceTemplate"]), ReadList<EffectDisplayParams>(root["effectsList"]),
            ReadList<EffectComboParams>(root["effectComboList"])};
}

// Both keys must match: a stat listed for Enemy alone gives null for Player, and
// EffectDisplayService then shows nothing.
const EffectDisplayParams* EffectDisplayConfig::Find(combat::StatType stat, EffectDisplayGroupType group) const {
    for (const auto& p : effectsList)
        if (p.statType == stat && p.effectDisplayGroupType == group) return &p;
    return nullptr;
}

const EffectComboParams* EffectDisplayConfig::Find(combat::ElementType element) const {
    for (const auto& p : effectComboList)
        if (p.elementType == element) return &p;
    return nullptr;
}

namespace {

// Walks the enumeration's name table rather than the config, which is how gaps are found: a toast
// list with Default, Warning and Danger yields one error, for Result. An enumerator without a row
// in its EnumTable is not asked for.
template <class E, class Has>
void RequireEveryValue(const std::string& file, std::string_view list, Has has,
                       std::vector<engine::data::DataError>& out) {
    for (const auto& e : engine::data::EnumTable<E>::Entries())
        if (!has(e.value))
            out.emplace_back(file, std::string("/") + std::string(list),
                             "no entry for " + std::string(engine::data::EnumTable<E>::kTypeName) + " " +
                                 std::string(e.name));
}

void RequireFile(const std::filesystem::path& dataRoot, const std::string& file, std::string pointer,
                 const std::string& reference, std::vector<engine::data::DataError>& out) {
    // The error_code overload does not throw on a failed lookup; it returns false, and the
    // template is reported as missing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dataRoot / reference, ec))
        out.emplace_back(file, std::move(pointer), "no template file \"" + reference + "\"");
}

// Loads one file, builds its record and hands it to check. A DataError ends the work on this file
// only, so the others are still examined, but a file that fails to parse gets none of the content
// checks. Exceptions of other types pass through to the caller.
template <class Config, class Check>
void CheckFile(const std::filesystem::path& dataRoot, std::string_view reference, Check check,
               std::vector<engine::data::DataError>& out) {
    const std::string file(reference);
    try {
        const auto document = engine::data::Document::Load(dataRoot / file, file);
        check(file, Config::FromRecord(document.Root()));
    } catch (const engine::data::DataError& e) {
        out.push_back(e);
    }
}

}  // namespace

// The check lambdas and CheckFile append to the same vector, so errors come out in file order; an
// empty result means that no problem was found.
std::vector<engine::data::DataError> CheckFeedbackContent(const std::filesystem::path& dataRoot) {
    std::vector<engine::data::DataError> out;
    CheckFile<ToastsConfig>(dataRoot, kToastsConfigFile, [&](const std::string& file, const ToastsConfig& c) {
        RequireFile(dataRoot, file, "/serviceTemplate", c.serviceTemplate, out);
        // The index becomes part of the pointer, so a missing template in the second toast is
        // reported at /toastList/1/view.
        for (std::size_t i = 0; i < c.toastList.size(); ++i)
            RequireFile(dataRoot, file, "/toastList/" + std::to_string(i) + "/view", c.toastList[i].view, out);
        RequireEveryValue<ToastType>(file, "toastList", [&](ToastType t) { return c.Find(t) != nullptr; }, out);
    }, out);
    CheckFile<ProgressBarsConfig>(dataRoot, kProgressBarsConfigFile,
                                  [&](const std::string& file, const ProgressBarsConfig& c) {
        RequireFile(dataRoot, file, "/serviceTemplate", c.serviceTemplate, out);
        for (std::size_t i = 0; i < c.progressBars.size(); ++i)
            RequireFile(dataRoot, file, "/progressBars/" + std::to_string(i) + "/view", c.progressBars[i].view, out);
        RequireEveryValue<ProgressBarType>(file, "progressBars",
                                           [&](ProgressBarType t) { return c.Find(t) != nullptr; }, out);
        // Boss stages show the crown on the enemy bar.
        const auto* enemy = c.Find(ProgressBarType::Enemy);
        // A missing Enemy entry has already been reported by RequireEveryValue, so null is passed
        // over here.
        if (enemy && !enemy->crown) out.emplace_back(file, "/progressBars", "the Enemy bar has no crown");
    }, out);
    // Two stats times two groups make four required number entries. Other stats may go without
    // one, and Show then returns no view for them.
    CheckFile<EffectDisplayConfig>(dataRoot, kEffectDisplayConfigFile,
                                   [&](const std::string& file, const EffectDisplayConfig& c) {
        RequireFile(dataRoot, file, "/serviceTemplate", c.serviceTemplate, out);
        for (std::size_t i = 0; i < c.effectsList.size(); ++i)
            RequireFile(dataRoot, file, "/effectsList/" + std::to_string(i) + "/view", c.effectsList[i].view, out);
        for (std::size_t i = 0; i < c.effectComboList.size(); ++i)
            RequireFile(dataRoot, file, "/effectComboList/" + std::to_string(i) + "/view",
                        c.effectComboList[i].view, out);
        // Damage and heal numbers on both sides: what every health change shows.
        for (auto stat : {combat::StatType::GlobalDamage, combat::StatType::HealValue})
            RequireEveryValue<EffectDisplayGroupType>(
                file, "effectsList",
                [&](EffectDisplayGroupType g) { return c.Find(stat, g) != nullptr; }, out);
        RequireEveryValue<combat::ElementType>(
            file, "effectComboList", [&](combat::ElementType e) { return c.Find(e) != nullptr; }, out);
    }, out);
    return out;
}

}  // namespace game::ui::feedback
