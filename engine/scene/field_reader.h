#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/data_error.h"
#include "engine/scene/math_json.h"
#include "engine/scene/scene_object.h"

namespace engine::scene {

// Hands a component its designer-set fields from a template or scene file, checking types.
// Reads are optional unless Require is used (a missing field keeps the constructor's value).
// References to other objects of the same file are "/"-separated paths from the file's root
// ("." is the root itself; in a scene file the first name is a root object's name).
class FieldReader {
public:
    using Resolver = std::function<SceneObject*(std::string_view path)>;

    FieldReader(const nlohmann::json& fields, std::string source, std::string objectPath, std::string componentType,
                Resolver resolver);

    bool Has(std::string_view key) const;

    template <class T>
    bool Read(std::string_view key, T& out);
    template <class T>
    void Require(std::string_view key, T& out);

    // A component on the object at the path the field holds (null in the file: null here).
    template <class C>
    bool ReadRef(std::string_view key, C*& out);
    template <class C>
    bool ReadRefs(std::string_view key, std::vector<C*>& out);
    bool ReadObject(std::string_view key, SceneObject*& out);
    bool ReadTransform(std::string_view key, scene::Transform*& out);

    // The raw value (marks the field read); null when absent.
    const nlohmann::json* Raw(std::string_view key);

    // Fields present that no Read asked for: a typo in the file, reported by the builder.
    std::vector<std::string> UnreadKeys() const;

    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;
    const std::string& Source() const { return _source; }
    const std::string& ObjectPath() const { return _objectPath; }

private:
    SceneObject& ResolvePath(std::string_view key, const nlohmann::json& value) const;
    template <class C>
    C* ComponentAt(std::string_view key, const nlohmann::json& value) const;

    const nlohmann::json& _fields;
    std::string _source;
    std::string _objectPath;
    std::string _componentType;
    Resolver _resolver;
    std::set<std::string, std::less<>> _read;
};

template <class T>
bool FieldReader::Read(std::string_view key, T& out) {
    const nlohmann::json* value = Raw(key);
    if (!value) return false;
    try {
        T parsed = value->get<T>();
        out = std::move(parsed);
    } catch (const nlohmann::json::exception& e) {
        Fail(key, std::string("cannot read ") + value->dump() + " as the field's type: " + e.what());
    } catch (const std::exception& e) {
        Fail(key, e.what());
    }
    return true;
}

template <class T>
void FieldReader::Require(std::string_view key, T& out) {
    if (!Read(key, out)) Fail(key, "required field is missing");
}

template <class C>
C* FieldReader::ComponentAt(std::string_view key, const nlohmann::json& value) const {
    SceneObject& target = ResolvePath(key, value);
    if constexpr (std::is_same_v<C, SceneObject>) {
        return &target;
    } else {
        C* c = target.GetComponent<C>();
        if (!c) {
            Fail(key, "object '" + target.Path() + "' has no " + std::string(util::ShortTypeName<C>()) +
                          " component");
        }
        return c;
    }
}

template <class C>
bool FieldReader::ReadRef(std::string_view key, C*& out) {
    const nlohmann::json* value = Raw(key);
    if (!value) return false;
    out = value->is_null() ? nullptr : ComponentAt<C>(key, *value);
    return true;
}

template <class C>
bool FieldReader::ReadRefs(std::string_view key, std::vector<C*>& out) {
    const nlohmann::json* value = Raw(key);
    if (!value) return false;
    if (!value->is_array()) Fail(key, "expected a list of object paths");
    std::vector<C*> result;
    for (const auto& item : *value) result.push_back(ComponentAt<C>(key, item));
    out = std::move(result);
    return true;
}

}  // namespace engine::scene
