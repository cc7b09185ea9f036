#include "engine/scene/field_reader.h"

#include <fmt/format.h>

namespace engine::scene {

FieldReader::FieldReader(const nlohmann::json& fields, std::string source, std::string objectPath,
                         std::string componentType, Resolver resolver)
    : _fields(fields),
      _source(std::move(source)),
      _objectPath(std::move(objectPath)),
      _componentType(std::move(componentType)),
      _resolver(std::move(resolver)) {}

bool FieldReader::Has(std::string_view key) const { return _fields.is_object() && _fields.contains(key); }

const nlohmann::json* FieldReader::Raw(std::string_view key) {
    if (!_fields.is_object()) return nullptr;
    auto it = _fields.find(key);
    if (it == _fields.end()) return nullptr;
    _read.emplace(key);
    return &*it;
}

std::vector<std::string> FieldReader::UnreadKeys() const {
    std::vector<std::string> out;
    if (!_fields.is_object()) return out;
    for (auto it = _fields.begin(); it != _fields.end(); ++it) {
        if (!_read.contains(it.key())) out.push_back(it.key());
    }
    return out;
}

void FieldReader::Fail(std::string_view key, std::string_view problem) const {
    throw DataError(fmt::format("{}: object '{}', component '{}', field '{}': {}", _source, _objectPath,
                                _componentType, key, problem));
}

SceneObject& FieldReader::ResolvePath(std::string_view key, const nlohmann::json& value) const {
    if (!value.is_string()) Fail(key, "expected an object path, got " + value.dump());
    const std::string& path = value.get_ref<const std::string&>();
    SceneObject* target = _resolver ? _resolver(path) : nullptr;
    if (!target) Fail(key, "no object at path '" + path + "'");
    return *target;
}

}  // namespace engine::scene

namespace engine::scene {

bool FieldReader::ReadObject(std::string_view key, SceneObject*& out) { return ReadRef<SceneObject>(key, out); }

bool FieldReader::ReadTransform(std::string_view key, scene::Transform*& out) {
    SceneObject* object = nullptr;
    if (!ReadRef<SceneObject>(key, object)) return false;
    out = object ? &object->Transform() : nullptr;
    return true;
}

}  // namespace engine::scene
