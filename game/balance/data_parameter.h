#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::balance {

// Where a cell came from, for error messages a designer can act on. Not a tag: lookups never see it.
struct CellOrigin {
    std::string table;
    std::string column;
    std::size_t line = 0;  // 1-based line of the file; 0 when unknown
};

// One table cell: a value and its tags (row key, column name, table name). Tags are plain strings
// and queries ignore which tag is which.
template <class T>
class DataParameter {
public:
    DataParameter() = default;
    explicit DataParameter(T value) : _value(std::move(value)) {}
    // Duplicates in the given tags stay.
    DataParameter(T value, std::vector<std::string> tags) : _value(std::move(value)), _tags(std::move(tags)) {}

    const T& Value() const { return _value; }
    void SetValue(T value) { _value = std::move(value); }
    const T& GetValue() const { return _value; }
    const std::vector<std::string>& Tags() const { return _tags; }
    void SetTags(std::vector<std::string> tags) { _tags = std::move(tags); }
    const CellOrigin& Origin() const { return _origin; }
    void SetOrigin(CellOrigin origin) { _origin = std::move(origin); }

    bool ContainTag(std::string_view tag) const { return std::find(_tags.begin(), _tags.end(), tag) != _tags.end(); }

    // True for an empty query.
    bool ContainTags(std::span<const std::string> tags) const { return ContainAll(tags); }
    bool ContainTags(std::span<const std::string_view> tags) const { return ContainAll(tags); }
    bool ContainTags(std::initializer_list<std::string_view> tags) const {
        return ContainAll(std::span<const std::string_view>(tags.begin(), tags.size()));
    }

    void AddTag(std::string tag) {
        if (!ContainTag(tag)) _tags.push_back(std::move(tag));
    }
    void AddTags(std::span<const std::string> tags) {
        for (const auto& t : tags) AddTag(t);
    }
    void AddTags(std::initializer_list<std::string_view> tags) {
        for (auto t : tags) AddTag(std::string(t));
    }

    void RemoveTag(std::string_view tag) {
        auto it = std::find(_tags.begin(), _tags.end(), tag);
        if (it != _tags.end()) _tags.erase(it);
    }
    void RemoveTags(std::span<const std::string> tags) {
        for (const auto& t : tags) RemoveTag(t);
    }
    void RemoveTags(std::initializer_list<std::string_view> tags) {
        for (auto t : tags) RemoveTag(t);
    }

private:
    template <class S>
    bool ContainAll(std::span<const S> tags) const {
        for (const auto& t : tags)
            if (!ContainTag(t)) return false;
        return true;
    }

    T _value{};
    std::vector<std::string> _tags;
    CellOrigin _origin;
};

}  // namespace game::balance
