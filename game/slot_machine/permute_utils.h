#pragma once
#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

namespace game::slot_machine {

// Ordered selections of `count` elements of a list by position, produced one at a time as they
// are read (nothing is built in advance). Positions come in lexicographic order: for three
// elements (0,1,2), (0,2,1), (1,0,2), (1,2,0), (2,0,1), (2,1,0). Equal elements at different
// positions give repeated sequences. A count of 0 gives one empty sequence; a count above the
// list's length gives none.
template <class T>
class Permutations {
public:
    Permutations(std::span<const T> list, std::size_t count) : _list(list), _count(count) {}

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::vector<T>;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::vector<T>*;
        using reference = const std::vector<T>&;

        Iterator() = default;
        Iterator(std::span<const T> list, std::size_t count) : _list(list), _used(list.size(), false) {
            if (count > list.size()) return;
            _positions.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                _positions[i] = i;
                _used[i] = true;
            }
            _live = true;
            Fill();
        }

        reference operator*() const { return _current; }
        pointer operator->() const { return &_current; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(std::default_sentinel_t) const { return !_live; }

        // The positions the current sequence was taken from.
        const std::vector<std::size_t>& Positions() const { return _positions; }

    private:
        void Fill() {
            _current.resize(_positions.size());
            for (std::size_t i = 0; i < _positions.size(); ++i) _current[i] = _list[_positions[i]];
        }
        void Advance() {
            const std::size_t n = _list.size();
            std::size_t slot = _positions.size();
            while (slot > 0) {
                --slot;
                _used[_positions[slot]] = false;
                std::size_t next = _positions[slot] + 1;
                while (next < n && _used[next]) ++next;
                if (next < n) {
                    _positions[slot] = next;
                    _used[next] = true;
                    // The remaining slots take the smallest free positions, in order.
                    std::size_t free = 0;
                    for (std::size_t s = slot + 1; s < _positions.size(); ++s) {
                        while (_used[free]) ++free;
                        _positions[s] = free;
                        _used[free] = true;
                    }
                    Fill();
                    return;
                }
            }
            _live = false;
        }

        std::span<const T> _list;
        std::vector<std::size_t> _positions;
        std::vector<bool> _used;
        std::vector<T> _current;
        bool _live = false;
    };

    Iterator begin() const { return Iterator(_list, _count); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::span<const T> _list;
    std::size_t _count;
};

struct PermuteUtils {
    template <class T>
    static Permutations<T> Permute(std::span<const T> list, std::size_t count) {
        return Permutations<T>(list, count);
    }
    // The input without the element at that position (the input itself past its end).
    template <class T>
    static std::vector<T> AllExcept(std::span<const T> input, std::size_t indexToSkip) {
        std::vector<T> out;
        out.reserve(input.size());
        for (std::size_t i = 0; i < input.size(); ++i)
            if (i != indexToSkip) out.push_back(input[i]);
        return out;
    }
    template <class T>
    static std::vector<T> Concat(std::span<const T> a, std::span<const T> b) {
        std::vector<T> out(a.begin(), a.end());
        out.insert(out.end(), b.begin(), b.end());
        return out;
    }
};

}  // namespace game::slot_machine
