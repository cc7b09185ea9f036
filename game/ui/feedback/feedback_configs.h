#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/field.h"
#include "engine/ui/geometry.h"
#include "game/combat/abilities/ability_types.h"
#include "game/combat/stats/stat_type.h"
#include "game/ui/feedback/feedback_types.h"

// The designer records of the battle feedback: which view template each toast, bar and number
// type takes. Templates are data references ("templates/feedback/toast_default.json").
namespace game::ui::feedback {

inline constexpr std::string_view kToastsConfigFile = "config/toasts_config.json";
inline constexpr std::string_view kProgressBarsConfigFile = "config/progress_bars_config.json";
inline constexpr std::string_view kEffectDisplayConfigFile = "config/effect_display_config.json";

struct ToastData {
    ToastType type = ToastType::Default;
    std::string view;
    float duration = 1.0f;  // seconds fully visible; negative keeps the toast up
    float showDuration = 0.25f;
    float hideDuration = 0.25f;

    static ToastData FromRecord(const engine::data::Field& f);
};

struct ToastsConfig {
    std::string serviceTemplate;
    std::vector<ToastData> toastList;

    static ToastsConfig FromRecord(const engine::data::Field& root);
    // The first entry of that type, or null.
    const ToastData* Find(ToastType type) const;
};

struct ProgressBarData {
    ProgressBarType type = ProgressBarType::Default;
    std::string view;
    bool crown = false;  // the view carries a boss crown

    static ProgressBarData FromRecord(const engine::data::Field& f);
};

struct ProgressBarsConfig {
    std::string serviceTemplate;
    std::vector<ProgressBarData> progressBars;

    static ProgressBarsConfig FromRecord(const engine::data::Field& root);
    const ProgressBarData* Find(ProgressBarType type) const;
};

// What a number view draws with: sizes and the value at which a number reaches its largest size.
struct EffectDisplayStyle {
    float minSize = 24.0f;
    float maxSize = 48.0f;
    float maxValue = 100.0f;
    std::string color = "#FFFFFF";  // "#RRGGBB" or "#RRGGBBAA", checked at load

    static EffectDisplayStyle FromRecord(const engine::data::Field& f);
};

struct EffectDisplayParams {
    combat::StatType statType = combat::StatType::GlobalDamage;
    EffectDisplayGroupType effectDisplayGroupType = EffectDisplayGroupType::Enemy;
    std::string view;
    EffectDisplayStyle style;

    static EffectDisplayParams FromRecord(const engine::data::Field& f);
};

struct EffectComboParams {
    combat::ElementType elementType = combat::ElementType::Fire;
    std::string view;
    EffectDisplayStyle style;

    static EffectComboParams FromRecord(const engine::data::Field& f);
};

struct EffectDisplayConfig {
    std::string serviceTemplate;
    std::vector<EffectDisplayParams> effectsList;
    std::vector<EffectComboParams> effectComboList;

    static EffectDisplayConfig FromRecord(const engine::data::Field& root);
    const EffectDisplayParams* Find(combat::StatType stat, EffectDisplayGroupType group) const;
    const EffectComboParams* Find(combat::ElementType element) const;
};

// "#RRGGBB" or "#RRGGBBAA"; none for anything else.
std::optional<engine::ui::Color> ParseHexColor(std::string_view text);

// The three files under dataRoot: each read, every enumeration value present (toasts, bars, both
// groups, a combo text per element), a crown on the Enemy bar, and every template a file.
std::vector<engine::data::DataError> CheckFeedbackContent(const std::filesystem::path& dataRoot);

}  // namespace game::ui::feedback
