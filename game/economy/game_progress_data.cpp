#include "game/economy/game_progress_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/data/document.h"
#include "engine/log/log.h"
#include "game/economy/log_texts.h"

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
            engine::log::Warning(log_texts::kHealthNotANumber, member, i, v);
            v = 1.0f;
        }
        array.push_back(Shortest(v));
    }
    return array;
}

// A null number is what an older save wrote for NaN: read as the given value instead of losing
// the whole record.
float ReadFloat(const engine::data::Field& value, const char* member, float whenNull) {
    if (value.IsNull()) {
        engine::log::Warning(log_texts::kMemberIsNull, member, whenNull);
        return whenNull;
    }
    return value.AsFloat();
}

std::vector<float> ReadModifiers(const engine::data::Field& json, const char* member) {
    auto list = json.Find(member);
    if (!list || list->IsNull()) return {};
    std::vector<float> out;
    out.reserve(list->Size());
    for (const engine::data::Field& v : list->Elements()) {
        // A fraction of health outside 0..1 was never written by the game: it is read as the
        // nearest one (NaN as full health) and left in the store as it is.
        const float read = ReadFloat(v, member, 1.0f);
        const float usable = std::isnan(read) ? 1.0f : std::clamp(read, 0.0f, 1.0f);
        if (usable != read) engine::log::Warning(log_texts::kHealthOutOfRange, member, out.size(), read, usable);
        out.push_back(usable);
    }
    return out;
}

}  // namespace

std::string GameProgressData::ToJson() const {
    float rage = _rage;
    if (!std::isfinite(rage)) {
        engine::log::Warning(log_texts::kRageNotANumber, rage);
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
    const engine::data::Field json = engine::data::Document::Parse(value, Key()).Root();
    if (json.IsNull()) return;
    if (!json.IsObject()) json.Fail("expected an object, found " + std::string(json.KindName()));

    // Read into locals first, so a failure leaves this object as it was; a missing member takes
    // the initial value, as a fresh record would have it.
    const auto level = json.GetOr<std::int32_t>("Level", 0);
    const auto stage = json.GetOr<std::int32_t>("Stage", 1);
    json.GetOr<std::int32_t>("CurrentStage", 0);
    const float rage = json.Has("Rage") ? ReadFloat(json["Rage"], "Rage", 0.0f) : 0.0f;
    const bool isBossStage = json.GetOr("IsBossStage", false);
    const auto isBossCount = json.GetOr<std::int32_t>("IsBossCount", 0);
    std::string lastEnemyTeamId = json.GetOr<std::optional<std::string>>("LastEnemyTeamId", std::nullopt).value_or("");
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
