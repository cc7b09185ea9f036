#include "game/slot_machine/base_utils.h"

namespace game::slot_machine {

std::optional<std::size_t> BaseUtils::WalkByChanges(std::span<const float> chances, float total, float r) {
    float sum = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        sum += chances[i];
        const float remaining = total - sum;
        // Weights 1, 2, 1 total 4 and leave 3, 1, 0: r = 3.5 gives index 0, r = 2 gives 1, r = 0.5
        // gives 2.
        if (r >= remaining) return i;
    }
    return std::nullopt;
}

int BaseUtils::GetRandomIndexByChanges(std::span<const float> chances, engine::random::IRandom& random) {
    // Returns before drawing, so an empty list does not advance the generator.
    if (chances.empty()) return -1;
    const float total = std::accumulate(chances.begin(), chances.end(), 0.0f);
    const float r = random.Range(0.0f, total);
    if (auto index = WalkByChanges(chances, total, r)) return static_cast<int>(*index);
    return static_cast<int>(chances.size()) - 1;
}

}  // namespace game::slot_machine
