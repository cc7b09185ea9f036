#include "game/balance/table_text.h"

#include <deque>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

namespace game::balance {
namespace {

// Texts by number in a deque (an element never moves, so references stay good) and an open
// addressing table of numbers by hash: about 40 bytes a text, against a node-based map's 80.
class Pool {
public:
    Pool() : _slots(1024, kEmpty) { _texts.emplace_back(); }

    std::uint32_t Intern(std::string_view text) {
        std::size_t slot = SlotOf(text);
        if (_slots[slot] != kEmpty) return _slots[slot];
        if (_texts.size() >= std::numeric_limits<std::uint32_t>::max() - 1)
            throw std::length_error("too many different table texts");
        const auto id = static_cast<std::uint32_t>(_texts.size());
        _texts.emplace_back(text);
        _slots[slot] = id;
        // At most half full, so a probe ends soon.
        if (_texts.size() * 2 > _slots.size()) Grow();
        return id;
    }
    std::optional<std::uint32_t> Find(std::string_view text) const {
        std::uint32_t id = _slots[SlotOf(text)];
        if (id == kEmpty) return std::nullopt;
        return id;
    }
    const std::string& Get(std::uint32_t id) const { return _texts[id]; }
    std::size_t Count() const { return _texts.size(); }

private:
    static constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();

    // The slot holding `text`, or the empty slot where it would go.
    std::size_t SlotOf(std::string_view text) const {
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t slot = std::hash<std::string_view>{}(text) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t id = _slots[slot];
            if (id == kEmpty || _texts[id] == text) return slot;
        }
    }
    void Grow() {
        std::vector<std::uint32_t> old(_slots.size() * 2, kEmpty);
        old.swap(_slots);
        const std::size_t mask = _slots.size() - 1;
        for (std::uint32_t id : old) {
            if (id == kEmpty) continue;
            std::size_t slot = std::hash<std::string_view>{}(_texts[id]) & mask;
            while (_slots[slot] != kEmpty) slot = (slot + 1) & mask;
            _slots[slot] = id;
        }
    }

    std::deque<std::string> _texts;  // number 0 is the empty text
    std::vector<std::uint32_t> _slots;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

TableText::TableText(std::string_view text) : _id(text.empty() ? 0 : ThePool().Intern(text)) {}

std::optional<TableText> TableText::Find(std::string_view text) {
    if (text.empty()) return TableText();
    if (auto id = ThePool().Find(text)) return TableText(*id, FromId{});
    return std::nullopt;
}

const std::string& TableText::Get() const { return ThePool().Get(_id); }

std::size_t TableText::Count() { return ThePool().Count(); }

}  // namespace game::balance
