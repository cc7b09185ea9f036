#pragma once
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "engine/random/random.h"
#include "game/slot_machine/slot_machine_error.h"

namespace game::slot_machine {

// The random operations the slot machine and the random attacks share. Every draw comes from the
// shared generator, in the order written here, so a seed replays a run exactly. A uniform float
// draw in [a, b] includes both ends; a uniform integer draw in [0, n) excludes n.
struct BaseUtils {
    // An index drawn by weight, -1 for an empty list. r = uniform in [0, T] with T the total; the
    // first index whose remaining total (T minus the weights up to and including it) is at most
    // r: the first weight covers the top of the range, so r near T gives 0 and r near 0 the last
    // index. When rounding leaves no hit, the last index.
    static int GetRandomIndexByChanges(std::span<const float> chances, engine::random::IRandom& random);

    // A uniformly drawn element that `ignore` (may be null) does not hold, redrawn while it does.
    // Throws SlotMachineError when the list is empty or every element is ignored: the draw could
    // never end.
    template <class T>
    static const T& GetRandomItem(std::span<const T> elements, const std::vector<T>* ignore,
                                  engine::random::IRandom& random);

    // An element drawn by weight: with more than one weight, the walk above picks the index;
    // with one or none, or when the walk has no hit, a uniform pick. Throws SlotMachineError for
    // an empty list or a drawn index past the elements.
    template <class T>
    static const T& GetRandomItem(std::span<const T> elements, std::span<const float> chances,
                                  engine::random::IRandom& random);

    // A new list in random order: each element gets a uniform key in [0, 1] (drawn in list order)
    // and the list is sorted by key, equal keys keeping their order.
    template <class T>
    static std::vector<T> Shuffle(std::span<const T> elements, engine::random::IRandom& random);

    // The walk of GetRandomIndexByChanges for a draw r; none when it has no hit.
    static std::optional<std::size_t> WalkByChanges(std::span<const float> chances, float total, float r);
};

template <class T>
const T& BaseUtils::GetRandomItem(std::span<const T> elements, const std::vector<T>* ignore,
                                  engine::random::IRandom& random) {
    auto ignored = [&](const T& e) { return ignore && std::find(ignore->begin(), ignore->end(), e) != ignore->end(); };
    if (std::all_of(elements.begin(), elements.end(), ignored))
        throw SlotMachineError(elements.empty() ? "A random pick from an empty list"
                                                : "A random pick among elements that are all ignored");
    for (;;) {
        const T& candidate = elements[static_cast<std::size_t>(random.Range(0, static_cast<int>(elements.size())))];
        if (!ignored(candidate)) return candidate;
    }
}

template <class T>
const T& BaseUtils::GetRandomItem(std::span<const T> elements, std::span<const float> chances,
                                  engine::random::IRandom& random) {
    if (elements.empty()) throw SlotMachineError("A random pick from an empty list");
    if (chances.size() > 1) {
        const float total = std::accumulate(chances.begin(), chances.end(), 0.0f);
        const float r = random.Range(0.0f, total);
        if (auto index = WalkByChanges(chances, total, r)) {
            if (*index >= elements.size()) throw SlotMachineError("A weighted pick has more weights than elements");
            return elements[*index];
        }
    }
    return elements[static_cast<std::size_t>(random.Range(0, static_cast<int>(elements.size())))];
}

template <class T>
std::vector<T> BaseUtils::Shuffle(std::span<const T> elements, engine::random::IRandom& random) {
    std::vector<std::pair<float, std::size_t>> keys;
    keys.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) keys.emplace_back(random.Value(), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(elements.size());
    for (const auto& k : keys) out.push_back(elements[k.second]);
    return out;
}

}  // namespace game::slot_machine
