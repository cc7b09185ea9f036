#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <algorithm>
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
            // The first socket's list is taken whole: one large table is never held twice.
            if (_dataParameters.empty()) {
                _dataParameters = std::move(cells);
                continue;
            }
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
        const Posting p = Find(tag);
        return !p.empty() ? &_dataParameters[p.front()] : nullptr;
    }
    const Parameter* GetParameterWithTags(std::span<const std::string> tags) const { return First(tags); }
    const Parameter* GetParameterWithTags(std::span<const std::string_view> tags) const { return First(tags); }
    const Parameter* GetParameterWithTags(std::initializer_list<std::string_view> tags) const {
        return First(std::span<const std::string_view>(tags.begin(), tags.size()));
    }

    std::vector<const Parameter*> GetParametersWithTag(std::string_view tag) const {
        std::vector<const Parameter*> result;
        const Posting p = Find(tag);
        result.reserve(p.size());
        for (auto i : p) result.push_back(&_dataParameters[i]);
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
    // The cells that carry one tag, in list order.
    using Posting = std::span<const std::uint32_t>;

    // The index in two flat lists: every tag's cells one after the other (tag by tag, each in list
    // order), and where each tag's run starts, by the tag's text number. Built in two passes, so it
    // is allocated once at its final size.
    void BuildIndex() {
        std::uint32_t highest = 0;
        ForEachTagOnce([&](TableText tag, std::uint32_t) { highest = std::max(highest, tag.Id()); });
        _runStart.assign(_dataParameters.empty() ? 0 : static_cast<std::size_t>(highest) + 2, 0);
        ForEachTagOnce([&](TableText tag, std::uint32_t) { ++_runStart[tag.Id() + 1]; });
        for (std::size_t t = 1; t < _runStart.size(); ++t) _runStart[t] += _runStart[t - 1];
        _cellsByTag.resize(_runStart.empty() ? 0 : _runStart.back());
        std::vector<std::uint32_t> next(_runStart.begin(), _runStart.end());
        ForEachTagOnce([&](TableText tag, std::uint32_t i) { _cellsByTag[next[tag.Id()]++] = i; });
    }
    Posting PostingOf(TableText tag) const {
        if (static_cast<std::size_t>(tag.Id()) + 1 >= _runStart.size()) return {};
        return Posting(_cellsByTag.data() + _runStart[tag.Id()], _runStart[tag.Id() + 1] - _runStart[tag.Id()]);
    }
    // A cell that repeats a tag is listed once.
    template <class F>
    void ForEachTagOnce(F&& f) const {
        for (std::uint32_t i = 0; i < _dataParameters.size(); ++i) {
            const TagList& tags = _dataParameters[i].Tags();
            for (std::size_t k = 0; k < tags.size(); ++k) {
                bool repeated = false;
                for (std::size_t j = 0; j < k && !repeated; ++j) repeated = tags.At(j) == tags.At(k);
                if (!repeated) f(tags.At(k), i);
            }
        }
    }

    Posting Find(std::string_view tag) const {
        const auto text = TableText::Find(tag);
        return text ? PostingOf(*text) : Posting();
    }

    // A query's tags as texts: a few in place, so that a lookup allocates nothing.
    class QueryTexts {
    public:
        void Add(TableText text) {
            if (_size < _fixed.size() && _more.empty()) {
                _fixed[_size++] = text;
                return;
            }
            if (_more.empty()) _more.assign(_fixed.begin(), _fixed.begin() + static_cast<std::ptrdiff_t>(_size));
            _more.push_back(text);
            ++_size;
        }
        std::span<const TableText> Span() const {
            return _more.empty() ? std::span<const TableText>(_fixed.data(), _size) : std::span<const TableText>(_more);
        }

    private:
        std::array<TableText, 4> _fixed{};
        std::size_t _size = 0;
        std::vector<TableText> _more;
    };

    // The query as texts, and its shortest posting; false when a tag is carried by no cell.
    template <class S>
    bool Prepare(std::span<const S> tags, QueryTexts& texts, Posting& rarest) const {
        bool first = true;
        for (const auto& t : tags) {
            const auto text = TableText::Find(t);
            if (!text) return false;
            const Posting posting = PostingOf(*text);
            if (posting.empty()) return false;
            texts.Add(*text);
            if (first || posting.size() < rarest.size()) rarest = posting;
            first = false;
        }
        return true;
    }

    template <class S>
    const Parameter* First(std::span<const S> tags) const {
        if (tags.empty()) return _dataParameters.empty() ? nullptr : &_dataParameters.front();
        QueryTexts texts;
        Posting rarest;
        if (!Prepare(tags, texts, rarest)) return nullptr;
        for (auto i : rarest)
            if (_dataParameters[i].ContainTags(texts.Span())) return &_dataParameters[i];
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
        QueryTexts texts;
        Posting rarest;
        if (!Prepare(tags, texts, rarest)) return result;
        for (auto i : rarest)
            if (_dataParameters[i].ContainTags(texts.Span())) result.push_back(&_dataParameters[i]);
        return result;
    }

    std::vector<Parameter> _dataParameters;
    std::vector<DataSocketPtr<T>> _dataSockets;
    std::vector<std::uint32_t> _cellsByTag;
    std::vector<std::uint32_t> _runStart;  // by tag text number, one past the highest: the end of the last run
};

}  // namespace game::balance
