/*
 * Reads a component's fields and remembers which keys were asked for, so that leftovers can be
 * reported afterwards. Failures from the data layer pass through Guard to Rethrow, which adds the
 * object and component. References start as path strings that the resolver turns into objects.
 */
#include "engine/scene/field_reader.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/scene/log_texts.h"

namespace engine::scene {

FieldReader::FieldReader(data::Field fields, std::string objectPath, std::string componentType, Resolver resolver)
    : _fields(std::move(fields)),
      _objectPath(std::move(objectPath)),
      _componentType(std::move(componentType)),
      _resolver(std::move(resolver)) {}

bool FieldReader::Has(std::string_view key) const { return _fields.IsObject() && _fields.Has(key); }

std::optional<data::Field> FieldReader::Find(std::string_view key) {
    if (!_fields.IsObject()) return std::nullopt;
    auto value = _fields.Find(key);
    if (value) _read.emplace(key);
    return value;
}

// Meaningful only once the component has finished reading, since a key not asked for yet counts as
// unread.
std::vector<std::string> FieldReader::UnreadKeys() const {
    std::vector<std::string> out;
    // Only present fields are marked read: as many marks as fields means none is left over.
    if (!_fields.IsObject() || _read.size() == _fields.MemberCount()) return out;
    for (std::string_view key : _fields.Keys()) {
        if (!_read.contains(key)) out.emplace_back(key);
    }
    return out;
}

std::string FieldReader::Context() const {
    return fmt::format(" (object '{}', component {})", _objectPath, _componentType);
}

// The key is escaped because a "/" inside it would otherwise read as a further level of the
// pointer.
std::string FieldReader::PointerOf(std::string_view key) const {
    return _fields.Pointer() + "/" + data::EscapePointerToken(key);
}

// Keeps the file and pointer of the original error and appends the context, so an error sent
// through here twice would carry it twice.
void FieldReader::Rethrow(const data::DataError& error) const {
    throw data::DataError(error.File(), error.Pointer(), error.Problem() + Context());
}

void FieldReader::Fail(std::string_view key, std::string_view problem) const {
    throw data::DataError(_fields.File(), PointerOf(key), std::string(problem) + Context());
}

void FieldReader::Warn(std::string_view key, std::string_view problem) const {
    log::Warning(log_texts::kFieldWarning, _fields.File(), PointerOf(key), problem, Context());
}

SceneObject& FieldReader::ResolvePath(const data::Field& value) const {
    // The explicit return type keeps this a reference; a plain lambda would return a copy of the
    // string.
    const std::string& path = Guard([&]() -> const std::string& { return value.StringRef(); });
    SceneObject* target = _resolver ? _resolver(path) : nullptr;
    // A missing resolver and a path that leads nowhere end in the same error.
    if (!target) Rethrow(data::DataError(value.File(), value.Pointer(), "no object at path '" + path + "'"));
    return *target;
}

bool FieldReader::ReadObject(std::string_view key, SceneObject*& out) { return ReadRef<SceneObject>(key, out); }

// An absent key returns false and leaves out untouched, while a null in the file returns true and
// sets out to null.
bool FieldReader::ReadTransform(std::string_view key, scene::Transform*& out) {
    SceneObject* object = nullptr;
    if (!ReadRef<SceneObject>(key, object)) return false;
    out = object ? &object->Transform() : nullptr;
    return true;
}

}  // namespace engine::scene
