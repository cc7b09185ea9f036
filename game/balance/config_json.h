#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game::balance {

// A configuration asset that cannot be used; the message names the file and the field.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

nlohmann::json ReadConfigJson(const std::filesystem::path& path);

// The member `field` of `object`, converted to T; a missing member or one of the wrong kind
// throws ConfigError naming source and field.
template <class T>
T RequireField(const nlohmann::json& object, std::string_view field, std::string_view source) {
    if (!object.is_object()) throw ConfigError(std::string(source) + ": expected an object holding \"" + std::string(field) + "\"");
    auto it = object.find(field);
    if (it == object.end()) throw ConfigError(std::string(source) + ": the field \"" + std::string(field) + "\" is missing");
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception& e) {
        throw ConfigError(std::string(source) + ": the field \"" + std::string(field) + "\" has the wrong kind (" +
                          e.what() + ")");
    }
}

// A member that must be a JSON array.
inline nlohmann::json RequireList(const nlohmann::json& object, std::string_view field, std::string_view source) {
    auto list = RequireField<nlohmann::json>(object, field, source);
    if (!list.is_array()) throw ConfigError(std::string(source) + ": the field \"" + std::string(field) + "\" must be a list");
    return list;
}

}  // namespace game::balance
