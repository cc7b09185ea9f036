#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/field.h"
#include "engine/scene/math_fields.h"
#include "engine/scene/scene_object.h"

namespace engine::scene {

// Hands a component its designer-set fields from a template or scene file, through the record
// reader. Reads are optional unless Require is used (a missing field keeps the constructor's
// value). Every error is a data::DataError naming the file and the field's JSON pointer, with the
// object and component in the problem text.
// References to other objects of the same file are "/"-separated paths from the file's root
// ("." is the root itself; in a scene file the first name is a root object's name).
class FieldReader {
public:
    using Resolver = std::function<SceneObject*(std::string_view path)>;

    // `fields` may hold nothing (a component written without fields).
    FieldReader(data::Field fields, std::string objectPath, std::string componentType, Resolver resolver);

    bool Has(std::string_view key) const;

    template <class T>
    bool Read(std::string_view key, T& out);
    // A number kept within range.
    template <class T>
    bool Read(std::string_view key, T& out, data::Range<T> range);
    template <class T>
    void Require(std::string_view key, T& out);

    // A component on the object at the path the field holds (null in the file: null here).
    template <class C>
    bool ReadRef(std::string_view key, C*& out);
    template <class C>
    bool ReadRefs(std::string_view key, std::vector<C*>& out);
    bool ReadObject(std::string_view key, SceneObject*& out);
    bool ReadTransform(std::string_view key, scene::Transform*& out);

    // The field itself, for shapes a component reads on its own (marks the field read). Reads
    // through it fail with the file and pointer but without the object and component: wrap them
    // in Guard when that matters.
    std::optional<data::Field> Find(std::string_view key);
    // Runs `read`, adding the object and component to a DataError it throws.
    template <class F>
    decltype(auto) Guard(F&& read) const;

    // Fields present that no Read asked for: a typo in the file, reported by the builder.
    std::vector<std::string> UnreadKeys() const;

    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;
    // Logs a warning about a field that is used, but not as written (e.g. clamped).
    void Warn(std::string_view key, std::string_view problem) const;
    const std::string& Source() const { return _fields.File(); }
    const std::string& ObjectPath() const { return _objectPath; }

private:
    [[noreturn]] void Rethrow(const data::DataError& error) const;
    std::string Context() const;
    std::string PointerOf(std::string_view key) const;
    SceneObject& ResolvePath(const data::Field& value) const;
    template <class C>
    C* ComponentAt(const data::Field& value) const;

    data::Field _fields;
    std::string _objectPath;
    std::string _componentType;
    Resolver _resolver;
    std::set<std::string, std::less<>> _read;
};

template <class F>
decltype(auto) FieldReader::Guard(F&& read) const {
    try {
        return read();
    } catch (const data::DataError& e) {
        Rethrow(e);
    }
}

template <class T>
bool FieldReader::Read(std::string_view key, T& out) {
    auto value = Find(key);
    if (!value) return false;
    out = Guard([&] { return value->template As<T>(); });
    return true;
}

template <class T>
bool FieldReader::Read(std::string_view key, T& out, data::Range<T> range) {
    auto value = Find(key);
    if (!value) return false;
    out = Guard([&] { return value->template As<T>(range); });
    return true;
}

template <class T>
void FieldReader::Require(std::string_view key, T& out) {
    if (!Read(key, out)) Fail(key, "required field is missing");
}

template <class C>
C* FieldReader::ComponentAt(const data::Field& value) const {
    SceneObject& target = ResolvePath(value);
    if constexpr (std::is_same_v<C, SceneObject>) {
        return &target;
    } else {
        C* c = target.GetComponent<C>();
        if (!c) {
            Rethrow(data::DataError(value.File(), value.Pointer(),
                                    "object '" + target.Path() + "' has no " + std::string(util::ShortTypeName<C>()) +
                                        " component"));
        }
        return c;
    }
}

template <class C>
bool FieldReader::ReadRef(std::string_view key, C*& out) {
    auto value = Find(key);
    if (!value) return false;
    out = value->IsNull() ? nullptr : ComponentAt<C>(*value);
    return true;
}

template <class C>
bool FieldReader::ReadRefs(std::string_view key, std::vector<C*>& out) {
    auto value = Find(key);
    if (!value) return false;
    std::vector<C*> result;
    for (const auto& item : Guard([&] { return value->Elements(); })) result.push_back(ComponentAt<C>(item));
    out = std::move(result);
    return true;
}

}  // namespace engine::scene
