#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/ui/feedback/feedback_configs.h"
#include "game/ui/feedback/toast_timeline.h"

namespace game::ui::feedback {

struct ToastEntry {
    std::uint64_t id = 0;  // unique per show, so a view knows its toast among overlapping ones
    const ToastData* data = nullptr;
    std::string content;
    ToastTimeline timeline;
};

// Toasts on show, each with its own timer: two of one type overlap.
class ToastsService {
public:
    explicit ToastsService(const ToastsConfig& config) : _config(config) {}

    // False when the configuration has no toast of that type.
    bool ShowToast(ToastType type, std::string content);
    // Runs the fades; finished toasts are dropped.
    void Tick(float deltaSeconds);
    // Ends every toast kept up by a negative duration (and any other) with its fade-out.
    void HideAll();

    const std::vector<ToastEntry>& Toasts() const { return _toasts; }

private:
    const ToastsConfig& _config;
    std::vector<ToastEntry> _toasts;
    std::uint64_t _nextId = 1;
};

}  // namespace game::ui::feedback
