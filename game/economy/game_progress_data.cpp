#include "game/economy/game_progress_data.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace game::economy {

namespace {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float ("0.1", not 0.100000001...).
double Shortest(float value) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    double d = 0;
    std::from_chars(buffer, r.ptr, d);
    return d;
}

Json Modifiers(const std::vector<float>& list, const char* member) {
    Json array = Json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        float v = list[i];
        if (!std::isfinite(v)) {
            engine::log::Warning("Gamepaly Progress: {}[{}] is not a number ({}); it is saved as full health", member, i, v);
            v = 1.0f;
        }
        array.push_back(Shortest(v));
    }
    return array;
}

[[noreturn]] void Unreadable(const char* member, const Json& value) {
    throw std::runtime_error(std::string("the member \"") + member + "\" cannot be read: " + value.dump());
}

std::int32_t ReadInt(const Json& json, const char* member, std::int32_t fallback) {
    auto it = json.find(member);
    if (it == json.end()) return fallback;
    if (it->is_number_integer()) {
        if (it->is_number_unsigned()) {
            if (it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return static_cast<std::int32_t>(it->get<std::uint64_t>());
        } else {
            const auto v = it->get<std::int64_t>();
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(v);
        }
    }
    Unreadable(member, *it);
}

// A null number is what an older save wrote for NaN: read as the given value instead of losing
// the whole record.
float ReadFloat(const Json& value, const char* member, float whenNull) {
    if (value.is_number()) return value.get<float>();
    if (value.is_null()) {
        engine::log::Warning("Gamepaly Progress: {} is null; read as {}", member, whenNull);
        return whenNull;
    }
    Unreadable(member, value);
}

std::vector<float> ReadModifiers(const Json& json, const char* member) {
    auto it = json.find(member);
    if (it == json.end() || it->is_null()) return {};
    if (!it->is_array()) Unreadable(member, *it);
    std::vector<float> list;
    list.reserve(it->size());
    for (const auto& v : *it) list.push_back(ReadFloat(v, member, 1.0f));
    return list;
}

}  // namespace

std::string GameProgressData::ToJson() const {
    float rage = _rage;
    if (!std::isfinite(rage)) {
        engine::log::Warning("Gamepaly Progress: Rage is not a number ({}); it is saved as 0", rage);
        rage = 0;
    }
    Json json = Json::object();
    json["Level"] = _level;
    json["Stage"] = _stage;
    json["CurrentStage"] = _currentStage;
    json["Rage"] = Shortest(rage);
    json["IsBossStage"] = _isBossStage;
    json["IsBossCount"] = _isBossCount;
    json["LastEnemyTeamId"] = _lastEnemyTeamId;
    json["EnemyUnitsHealthPointsModifiers"] = Modifiers(_enemyUnitsHealthPointsModifiers, "EnemyUnitsHealthPointsModifiers");
    json["PlayerUnitsHealthPointsModifiers"] = Modifiers(_playerUnitsHealthPointsModifiers, "PlayerUnitsHealthPointsModifiers");
    json["Key"] = kKey;
    return json.dump();
}

void GameProgressData::FromJson(const std::string& value) {
    if (value.empty()) return;
    Json json;
    try {
        json = Json::parse(value);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("the progress is not JSON: ") + e.what());
    }
    if (json.is_null()) return;
    if (!json.is_object()) throw std::runtime_error("the progress is not a JSON object");

    // Read into locals first, so a failure leaves this object as it was; a missing member takes
    // the initial value, as a fresh record would have it.
    const std::int32_t level = ReadInt(json, "Level", 0);
    const std::int32_t stage = ReadInt(json, "Stage", 1);
    ReadInt(json, "CurrentStage", 0);
    float rage = 0;
    if (auto it = json.find("Rage"); it != json.end()) rage = ReadFloat(*it, "Rage", 0.0f);
    bool isBossStage = false;
    if (auto it = json.find("IsBossStage"); it != json.end()) {
        if (!it->is_boolean()) Unreadable("IsBossStage", *it);
        isBossStage = it->get<bool>();
    }
    const std::int32_t isBossCount = ReadInt(json, "IsBossCount", 0);
    std::string lastEnemyTeamId;
    if (auto it = json.find("LastEnemyTeamId"); it != json.end() && !it->is_null()) {
        if (!it->is_string()) Unreadable("LastEnemyTeamId", *it);
        lastEnemyTeamId = it->get<std::string>();
    }
    auto enemies = ReadModifiers(json, "EnemyUnitsHealthPointsModifiers");
    auto players = ReadModifiers(json, "PlayerUnitsHealthPointsModifiers");

    _level = level;
    _stage = stage;
    _rage = rage;
    _isBossStage = isBossStage;
    _isBossCount = isBossCount;
    _lastEnemyTeamId = std::move(lastEnemyTeamId);
    _enemyUnitsHealthPointsModifiers = std::move(enemies);
    _playerUnitsHealthPointsModifiers = std::move(players);
}

}  // namespace game::economy
