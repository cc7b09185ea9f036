#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/balance/table_text.h"

namespace game::balance {

// Where a cell came from, for error messages a designer can act on. Not a tag: lookups never see it.
// The names are views of texts kept for the whole process (TableText), so an origin can be copied
// and kept freely.
struct CellOrigin {
    std::string_view table;
    std::string_view column;
    std::size_t line = 0;  // 1-based line of the file; 0 when unknown
};

// The tags of one cell, in order: up to three (a row key, a column, a table: every table cell) in
// place, more in a store shared by the process, so that a list is 16 bytes. Reads as a list of
// strings.
class TagList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        Iterator() = default;
        Iterator(const TagList* list, std::size_t at) : _list(list), _at(at) {}
        reference operator*() const { return _list->At(_at).Get(); }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++_at;
            return before;
        }
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        const TagList* _list = nullptr;
        std::size_t _at = 0;
    };

    TagList() = default;
    TagList(std::initializer_list<std::string_view> tags) {
        for (auto t : tags) push_back(TableText(t));
    }
    TagList(const std::vector<std::string>& tags) {  // NOLINT: reads as the list it holds
        for (const auto& t : tags) push_back(TableText(t));
    }
    TagList(const TagList& other);
    TagList& operator=(const TagList& other);
    TagList(TagList&& other) noexcept;
    TagList& operator=(TagList&& other) noexcept;
    ~TagList();

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, _size}; }
    const std::string& operator[](std::size_t i) const { return At(i).Get(); }
    TableText At(std::size_t i) const { return _slot ? More()[i] : _inline[i]; }

    bool Contains(TableText tag) const {
        for (std::size_t i = 0; i < _size; ++i)
            if (At(i) == tag) return true;
        return false;
    }
    void push_back(TableText tag);
    // The first occurrence only.
    void EraseFirst(TableText tag);

    operator std::vector<std::string>() const {  // NOLINT: a copy as plain strings
        return std::vector<std::string>(begin(), end());
    }
    friend bool operator==(const TagList& list, const std::vector<std::string>& strings) {
        return std::equal(list.begin(), list.end(), strings.begin(), strings.end());
    }
    friend std::ostream& operator<<(std::ostream& out, const TagList& list) {
        out << '[';
        for (std::size_t i = 0; i < list.size(); ++i) out << (i ? ", " : "") << '"' << list[i] << '"';
        return out << ']';
    }

private:
    static constexpr std::size_t kInline = 3;
    std::vector<TableText>& More() const;
    void Release();

    TableText _inline[kInline];
    std::uint32_t _size : 8 = 0;
    std::uint32_t _slot : 24 = 0;  // in the shared store, plus one; 0 while the tags fit in place
};

// The (table, column) pairs cells come from, by number: a table has few, and a cell keeps its pair
// in four bytes. Number 0 is (no table, no column).
class OriginPlace {
public:
    static std::uint32_t Number(TableText table, TableText column);
    static std::pair<TableText, TableText> Of(std::uint32_t number);
};

namespace detail {

// A cell's value: texts are kept once (TableText), anything else as itself.
template <class T>
class CellValue {
public:
    CellValue() = default;
    explicit CellValue(T value) : _value(std::move(value)) {}
    const T& Get() const { return _value; }

private:
    T _value{};
};

template <>
class CellValue<std::string> {
public:
    CellValue() = default;
    explicit CellValue(std::string_view value) : _value(value) {}
    const std::string& Get() const { return _value.Get(); }

private:
    TableText _value;
};

}  // namespace detail

// One table cell: a value and its tags (row key, column name, table name). Tags are plain strings
// and queries ignore which tag is which. Texts are kept once for the process (TableText): a cell of
// text costs 28 bytes, whatever its table's size.
template <class T>
class DataParameter {
public:
    DataParameter() = default;
    explicit DataParameter(T value) : _value(std::move(value)) {}
    // Duplicates in the given tags stay.
    DataParameter(T value, TagList tags) : _tags(std::move(tags)), _value(std::move(value)) {}

    const T& Value() const { return _value.Get(); }
    void SetValue(T value) { _value = detail::CellValue<T>(std::move(value)); }
    const T& GetValue() const { return _value.Get(); }
    const TagList& Tags() const { return _tags; }
    void SetTags(TagList tags) { _tags = std::move(tags); }
    CellOrigin Origin() const {
        const auto [table, column] = OriginPlace::Of(_originPlace);
        return {table.Get(), column.Get(), _originLine};
    }
    void SetOrigin(const CellOrigin& origin) {
        SetOrigin(TableText(origin.table), TableText(origin.column), origin.line);
    }
    void SetOrigin(TableText table, TableText column, std::size_t line) {
        _originPlace = OriginPlace::Number(table, column);
        _originLine = static_cast<std::uint32_t>(line);
    }

    bool ContainTag(std::string_view tag) const {
        auto text = TableText::Find(tag);
        return text && _tags.Contains(*text);
    }
    bool ContainTag(TableText tag) const { return _tags.Contains(tag); }

    // True for an empty query.
    bool ContainTags(std::span<const std::string> tags) const { return ContainAll(tags); }
    bool ContainTags(std::span<const std::string_view> tags) const { return ContainAll(tags); }
    bool ContainTags(std::initializer_list<std::string_view> tags) const {
        return ContainAll(std::span<const std::string_view>(tags.begin(), tags.size()));
    }
    bool ContainTags(std::span<const TableText> tags) const {
        for (TableText t : tags)
            if (!_tags.Contains(t)) return false;
        return true;
    }

    void AddTag(std::string_view tag) {
        TableText text(tag);
        if (!_tags.Contains(text)) _tags.push_back(text);
    }
    void AddTags(std::span<const std::string> tags) {
        for (const auto& t : tags) AddTag(t);
    }
    void AddTags(std::initializer_list<std::string_view> tags) {
        for (auto t : tags) AddTag(t);
    }

    void RemoveTag(std::string_view tag) {
        if (auto text = TableText::Find(tag)) _tags.EraseFirst(*text);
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
            if (!ContainTag(std::string_view(t))) return false;
        return true;
    }

    TagList _tags;
    detail::CellValue<T> _value;
    std::uint32_t _originPlace = 0;
    std::uint32_t _originLine = 0;
};

}  // namespace game::balance
