#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane_sdk::kestrel {

// One queued event: its name, its parameters (an object, or null), its tracking time.
struct EventData {
    std::string Name;
    nlohmann::ordered_json Params;
    std::int64_t Timestamp = 0;
};
// One queued user-property change.
struct UserPropData {
    std::string Name;
    nlohmann::ordered_json Value;
};

// A persistent queue in tracking order, oldest first. Keys are the tracking time in Unix
// milliseconds as text, made unique by putting "0" in front as often as needed; they keep entries
// apart in storage and are never sent. Each entry's stored JSON text is made once, when it is
// queued, so writing the whole queue (every debounced write) and building a request body only join
// texts.
template <class Data>
class KestrelQueue {
public:
    struct Entry {
        std::string key;
        Data data;
        std::string json;  // the stored form of `data`
    };

    // The key a new entry tracked at `unixMs` gets.
    std::string UniqueKey(std::int64_t unixMs) const {
        std::size_t zeros = 0;
        if (auto it = _zeroMasks.find(unixMs); it != _zeroMasks.end()) zeros = std::countr_one(it->second);
        std::string key = std::to_string(unixMs);
        if (zeros < kMaskedZeros) return key.insert(0, zeros, '0');
        // A burst of more than 64 in one millisecond: the rest go by text, starting after the
        // zeros its last key used rather than trying every shorter key again.
        zeros = unixMs == _lastKeyMs ? std::max(_lastKeyZeros, kMaskedZeros) : kMaskedZeros;
        key.insert(0, zeros, '0');
        while (_otherKeys.count(key)) key.insert(key.begin(), '0');
        return key;
    }
    // Appends; when the queue is at `cap`, drops the oldest entries first and says how many.
    std::size_t Push(std::string key, Data data, std::string json, std::size_t cap) {
        std::size_t dropped = 0;
        if (cap > 0 && _entries.size() >= cap) {
            dropped = _entries.size() - cap + 1;
            for (std::size_t i = 0; i < dropped; ++i) EraseKey(_entries[i].key);
            _entries.erase(_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(dropped));
        }
        InsertKey(key);
        _entries.push_back({std::move(key), std::move(data), std::move(json)});
        return dropped;
    }
    // Removes exactly these keys; entries queued since stay.
    void Remove(const std::vector<std::string>& keys) {
        if (keys.empty()) return;
        std::unordered_set<std::string_view> gone(keys.begin(), keys.end());
        std::deque<Entry> kept;
        for (auto& e : _entries) {
            if (gone.count(e.key)) {
                EraseKey(e.key);
            } else {
                kept.push_back(std::move(e));
            }
        }
        _entries = std::move(kept);
    }
    const std::deque<Entry>& Entries() const { return _entries; }
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    // The stored JSON object: key -> entry, oldest first.
    std::string ToStoredJson() const {
        std::string out;
        std::size_t size = 2;
        for (const auto& e : _entries) size += e.key.size() + e.json.size() + 4;
        out.reserve(size);
        out += '{';
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (i) out += ',';
            out += '"';
            out += _entries[i].key;  // digits only
            out += "\":";
            out += _entries[i].json;
        }
        out += '}';
        return out;
    }

private:
    // Keys with fewer zeros in front than this are kept as one bit of their millisecond's mask.
    static constexpr std::size_t kMaskedZeros = 64;

    struct Decoded {
        std::int64_t unixMs;
        std::size_t zeros;
    };
    // A key's time and its zeros in front ("007" -> 7 and 2; "00" -> 0 and 1); none when its
    // digits do not fit a time.
    static std::optional<Decoded> Decode(std::string_view key) {
        std::size_t zeros = 0;
        while (zeros + 1 < key.size() && key[zeros] == '0') ++zeros;
        std::int64_t t = 0;
        for (std::size_t i = zeros; i < key.size(); ++i) {
            if (t > (INT64_MAX - 9) / 10) return std::nullopt;
            t = t * 10 + (key[i] - '0');
        }
        return Decoded{t, zeros};
    }
    void InsertKey(const std::string& key) {
        const auto d = Decode(key);
        if (d) {
            _lastKeyMs = d->unixMs;
            _lastKeyZeros = d->zeros;
        }
        if (d && d->zeros < kMaskedZeros) {
            _zeroMasks[d->unixMs] |= std::uint64_t{1} << d->zeros;
        } else {
            _otherKeys.insert(key);
        }
    }
    void EraseKey(const std::string& key) {
        const auto d = Decode(key);
        if (d && d->zeros < kMaskedZeros) {
            auto it = _zeroMasks.find(d->unixMs);
            if (it == _zeroMasks.end()) return;
            it->second &= ~(std::uint64_t{1} << d->zeros);
            if (it->second == 0) _zeroMasks.erase(it);
        } else {
            _otherKeys.erase(key);
        }
    }

    // A deque: a full queue drops its oldest at the front in constant time.
    std::deque<Entry> _entries;
    std::int64_t _lastKeyMs = -1;
    std::size_t _lastKeyZeros = 0;
    // The keys in use, by millisecond: bit z set when the key with z zeros in front is taken. A
    // time in a hash of integers, rather than every key's text in a hash of strings.
    std::unordered_map<std::int64_t, std::uint64_t> _zeroMasks;
    // The few keys beyond the masks: 64 or more zeros in front, or digits too long for a time.
    std::unordered_set<std::string> _otherKeys;
};

// Compact JSON text: non-finite numbers as null, broken UTF-8 replaced.
std::string JsonText(const nlohmann::ordered_json& value);
// {"Name":..,"Params":..,"Timestamp":..}
std::string StoredEventJson(const EventData& event);
// {"Name":..,"Value":..}
std::string StoredUserPropJson(const UserPropData& prop);

}  // namespace orvane_sdk::kestrel
