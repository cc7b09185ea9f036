#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/combat/content/content_error.h"
#include "game/combat/enum_names.h"
#include "game/combat/math_types.h"

namespace game::combat::content {

// One value of a content file together with where it is, so that every read that fails throws a
// ContentError naming the file and the field. The value must outlive the field.
class JsonField {
public:
    JsonField(const nlohmann::json& value, std::string file, std::string path);

    const nlohmann::json& Value() const { return *_value; }
    const std::string& File() const { return _file; }
    // "" for the document itself.
    const std::string& Path() const { return _path; }
    [[noreturn]] void Fail(std::string problem) const;

    // Objects. operator[] fails on a missing key; Find returns none.
    bool IsObject() const;
    JsonField operator[](std::string_view key) const;
    std::optional<JsonField> Find(std::string_view key) const;
    // Fails on the first key that is not listed (a misspelt field is caught, not ignored).
    void RejectUnknownKeys(std::span<const std::string_view> known) const;
    void RejectUnknownKeys(std::initializer_list<std::string_view> known) const {
        RejectUnknownKeys(std::span<const std::string_view>(known.begin(), known.size()));
    }

    // Arrays.
    std::vector<JsonField> Elements() const;

    // A number that is finite as a 32-bit float.
    float AsFloat() const;
    // AsFloat within [min, max].
    float AsFloatIn(float min, float max) const;
    int AsInt() const;
    std::string AsString() const;
    std::vector<std::string> AsStrings() const;
    // [r, g, b, a], each within [0, 1].
    Color AsColor() const;
    // An enumeration written by its exact name.
    template <class E>
    E AsEnum() const {
        const std::string name = EnumName(EnumTable<E>::kTypeName);
        if (auto v = EnumFromName<E>(name)) return *v;
        FailUnknownName(EnumTable<E>::kTypeName, name, KnownNames<E>());
    }

private:
    // The string to look up; fails when the value is not a string.
    std::string EnumName(std::string_view typeName) const;
    [[noreturn]] void FailUnknownName(std::string_view typeName, const std::string& name, const std::string& known) const;
    template <class E>
    static std::string KnownNames() {
        std::string out;
        for (const auto& e : EnumTable<E>::Entries()) {
            if (!out.empty()) out += ", ";
            out += e.name;
        }
        return out;
    }
    std::string ChildPath(std::string_view key) const;

    const nlohmann::json* _value;
    std::string _file;
    std::string _path;
};

// Parses a content document. A syntax error or a number too large for a double throws a
// ContentError naming the file and the path of the value being read ("stats[0].add").
nlohmann::json ParseContentDocument(std::string_view text, const std::string& file);
// Reads and parses a file; a file that cannot be read throws a ContentError too.
nlohmann::json LoadContentDocument(const std::filesystem::path& file);

}  // namespace game::combat::content
