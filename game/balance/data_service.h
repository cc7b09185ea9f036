#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/balance/data_parameter.h"
#include "game/balance/data_socket.h"

namespace game::balance {

// Every cell of every socket in one ordered list (socket, then the socket's own order), parsed once
// at construction and read-only afterwards. Queries answer in list order: "first" is the first
// cell in that order that carries all the given tags. A per-tag index of list positions keeps that
// order while visiting only the cells that carry the rarest tag of the query.
template <class T>
class DataService {
public:
    using Parameter = DataParameter<T>;

    explicit DataService(std::vector<DataSocketPtr<T>> sockets) : _dataSockets(std::move(sockets)) {
        for (const auto& socket : _dataSockets) {
            auto cells = socket->GetDatas();
            _dataParameters.reserve(_dataParameters.size() + cells.size());
            for (auto& c : cells) _dataParameters.push_back(std::move(c));
        }
        BuildIndex();
    }
    DataService(const DataService&) = delete;
    DataService& operator=(const DataService&) = delete;

    const std::vector<Parameter>& DataParameters() const { return _dataParameters; }
    const std::vector<DataSocketPtr<T>>& DataSockets() const { return _dataSockets; }

    // Null when no cell matches.
    const Parameter* GetParameterWithTag(std::string_view tag) const {
        const Posting* p = Find(tag);
        return p && !p->empty() ? &_dataParameters[p->front()] : nullptr;
    }
    const Parameter* GetParameterWithTags(std::span<const std::string> tags) const { return First(tags); }
    const Parameter* GetParameterWithTags(std::span<const std::string_view> tags) const { return First(tags); }
    const Parameter* GetParameterWithTags(std::initializer_list<std::string_view> tags) const {
        return First(std::span<const std::string_view>(tags.begin(), tags.size()));
    }

    std::vector<const Parameter*> GetParametersWithTag(std::string_view tag) const {
        std::vector<const Parameter*> result;
        if (const Posting* p = Find(tag)) {
            result.reserve(p->size());
            for (auto i : *p) result.push_back(&_dataParameters[i]);
        }
        return result;
    }
    std::vector<const Parameter*> GetParametersWithTags(std::span<const std::string> tags) const { return All(tags); }
    std::vector<const Parameter*> GetParametersWithTags(std::span<const std::string_view> tags) const {
        return All(tags);
    }
    std::vector<const Parameter*> GetParametersWithTags(std::initializer_list<std::string_view> tags) const {
        return All(std::span<const std::string_view>(tags.begin(), tags.size()));
    }

private:
    using Posting = std::vector<std::uint32_t>;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void BuildIndex() {
        for (std::uint32_t i = 0; i < _dataParameters.size(); ++i) {
            for (const auto& tag : _dataParameters[i].Tags()) {
                auto it = _index.find(std::string_view(tag));
                if (it == _index.end()) it = _index.emplace(tag, Posting{}).first;
                // A cell that repeats a tag is listed once.
                if (it->second.empty() || it->second.back() != i) it->second.push_back(i);
            }
        }
    }

    const Posting* Find(std::string_view tag) const {
        auto it = _index.find(tag);
        return it == _index.end() ? nullptr : &it->second;
    }

    // The shortest posting among the tags; null when a tag is carried by no cell.
    template <class S>
    bool Rarest(std::span<const S> tags, const Posting*& rarest) const {
        rarest = nullptr;
        for (const auto& t : tags) {
            const Posting* p = Find(t);
            if (!p) return false;
            if (!rarest || p->size() < rarest->size()) rarest = p;
        }
        return true;
    }

    template <class S>
    const Parameter* First(std::span<const S> tags) const {
        if (tags.empty()) return _dataParameters.empty() ? nullptr : &_dataParameters.front();
        const Posting* rarest = nullptr;
        if (!Rarest(tags, rarest)) return nullptr;
        for (auto i : *rarest)
            if (_dataParameters[i].ContainTags(tags)) return &_dataParameters[i];
        return nullptr;
    }

    template <class S>
    std::vector<const Parameter*> All(std::span<const S> tags) const {
        std::vector<const Parameter*> result;
        if (tags.empty()) {
            result.reserve(_dataParameters.size());
            for (const auto& p : _dataParameters) result.push_back(&p);
            return result;
        }
        const Posting* rarest = nullptr;
        if (!Rarest(tags, rarest)) return result;
        for (auto i : *rarest)
            if (_dataParameters[i].ContainTags(tags)) result.push_back(&_dataParameters[i]);
        return result;
    }

    std::vector<Parameter> _dataParameters;
    std::vector<DataSocketPtr<T>> _dataSockets;
    std::unordered_map<std::string, Posting, Hash, std::equal_to<>> _index;
};

}  // namespace game::balance
