/*
 * Holds the storage behind TagList and OriginPlace. A list keeps up to three tags inside itself;
 * the fourth moves all of them into a slot of the process-wide OverflowStore, which the list owns
 * until Release gives it back. Places numbers (table, column) pairs, so that a cell stores a
 * number instead of two texts.
 */
#include "game/balance/data_parameter.h"

#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace game::balance {
namespace {

// Tag lists of more than three, by slot. No table cell has more than three tags, so this holds only
// what code adds to a cell afterwards.
class OverflowStore {
public:
    std::uint32_t Take(std::vector<TableText> tags) {
        if (_free.empty()) {
            // Slots are numbered from 1 because 0 means "no slot", and the largest must fit the 24
            // bits of TagList's _slot: 16777215.
            if (_lists.size() >= (1u << 24) - 1) throw std::length_error("too many long tag lists");
            _lists.push_back(std::move(tags));
            return static_cast<std::uint32_t>(_lists.size());
        }
        const std::uint32_t slot = _free.back();
        _free.pop_back();
        _lists[slot - 1] = std::move(tags);
        return slot;
    }
    std::vector<TableText>& At(std::uint32_t slot) { return _lists[slot - 1]; }
    void Give(std::uint32_t slot) {
        _lists[slot - 1] = {};
        _free.push_back(slot);
    }

private:
    // A deque, since adding at its end leaves references to the existing lists valid.
    std::deque<std::vector<TableText>> _lists;
    std::vector<std::uint32_t> _free;
};

OverflowStore& Store() {
    static OverflowStore store;
    return store;
}

class Places {
public:
    // Takes up index 0 for the pair without table and column.
    Places() { _pairs.emplace_back(); }
    std::uint32_t Number(TableText table, TableText column) {
        // The table fills the upper 32 bits and the column the lower: table 2 with column 5 gives
        // (2 << 32) | 5, so swapped pairs differ.
        const std::uint64_t key = std::uint64_t{table.Id()} << 32 | column.Id();
        auto [it, fresh] = _numbers.emplace(key, static_cast<std::uint32_t>(_pairs.size()));
        if (fresh) _pairs.emplace_back(table, column);
        return it->second;
    }
    std::pair<TableText, TableText> Of(std::uint32_t number) const { return _pairs[number]; }

private:
    std::vector<std::pair<TableText, TableText>> _pairs;
    std::unordered_map<std::uint64_t, std::uint32_t> _numbers;
};

Places& ThePlaces() {
    static Places places;
    return places;
}

}  // namespace

std::uint32_t OriginPlace::Number(TableText table, TableText column) { return ThePlaces().Number(table, column); }

std::pair<TableText, TableText> OriginPlace::Of(std::uint32_t number) { return ThePlaces().Of(number); }

TagList::TagList(const TagList& other) { *this = other; }

TagList& TagList::operator=(const TagList& other) {
    // Without this test, Release would give up the very slot that is about to be copied.
    if (this == &other) return *this;
    Release();
    std::copy(std::begin(other._inline), std::end(other._inline), std::begin(_inline));
    _size = other._size;
    // A copy gets a slot of its own, so changing one list never alters the other.
    if (other._slot) _slot = Store().Take(other.More()) & 0xffffff;
    return *this;
}

TagList::TagList(TagList&& other) noexcept { *this = std::move(other); }

TagList& TagList::operator=(TagList&& other) noexcept {
    if (this == &other) return *this;
    Release();
    std::copy(std::begin(other._inline), std::end(other._inline), std::begin(_inline));
    _size = other._size;
    _slot = other._slot;
    // The slot now belongs to this list; left in other, it would be given back twice.
    other._size = 0;
    other._slot = 0;
    return *this;
}

TagList::~TagList() { Release(); }

void TagList::Release() {
    if (_slot) Store().Give(_slot);
    _slot = 0;
}

std::vector<TableText>& TagList::More() const { return Store().At(_slot); }

void TagList::push_back(TableText tag) {
    // The count is kept in 8 bits, and one more would wrap it to 0.
    if (_size == 255) throw std::length_error("a cell has too many tags");
    if (!_slot && _size < kInline) {
        _inline[_size] = tag;
        _size = _size + 1;
        return;
    }
    if (!_slot) _slot = Store().Take(std::vector<TableText>(std::begin(_inline), std::end(_inline))) & 0xffffff;
    More().push_back(tag);
    _size = _size + 1;
}

void TagList::EraseFirst(TableText tag) {
    for (std::size_t i = 0; i < _size; ++i) {
        if (At(i) != tag) continue;
        // A list that shrinks to three tags or fewer keeps its slot, and At goes on reading from
        // there.
        if (_slot) {
            auto& more = More();
            more.erase(more.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // Closes the gap by shifting left: removing b from {a, b, c} leaves a, c, and the old
            // third place falls outside the size.
            std::copy(std::begin(_inline) + i + 1, std::begin(_inline) + _size, std::begin(_inline) + i);
        }
        _size = _size - 1;
        return;
    }
}

}  // namespace game::balance
