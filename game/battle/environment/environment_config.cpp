/*
 * Turns the environment configuration's JSON into areas keyed by identifier and answers lookups in
 * them. FromRecord walks the members of _areas and converts each through FromField, which checks
 * the values as it reads them.
 */
#include "game/battle/environment/environment_config.h"

#include <string>

#include "engine/scene/math_fields.h"

namespace game::battle {

void FromField(const engine::data::Field& field, EnvironmentArea& area) {
    field.RejectUnknown({"_offsetCreatedPosition", "_type", "_activeChunksCount", "_chunks"});
    area._offsetCreatedPosition = field.GetOr("_offsetCreatedPosition", engine::scene::Vec3{});
    area._type = field.Get<EnvironmentAreaType>("_type");
    const auto chunks = field["_chunks"];
    area._chunks = chunks.As<std::vector<std::string>>();
    if (area._chunks.empty()) chunks.Fail("an area needs at least one chunk");
    for (std::size_t i = 0; i < area._chunks.size(); ++i)
        if (area._chunks[i].empty()) chunks[i].Fail("a chunk template reference is empty");
    // Read after the chunks because their number is its upper limit: with 3 chunks, counts 1 to 3
    // pass and 4 fails. The lower limit of 1 also keeps the cast to an unsigned size from
    // wrapping.
    const auto count = field["_activeChunksCount"];
    area._activeChunksCount = count.AsInt<std::int32_t>(engine::data::AtLeast<std::int32_t>(1));
    if (static_cast<std::size_t>(area._activeChunksCount) > area._chunks.size())
        count.Fail("shows " + std::to_string(area._activeChunksCount) + " chunks at once but has only " +
                   std::to_string(area._chunks.size()));
}

const EnvironmentArea* EnvironmentConfig::GetArea(std::string_view id) const {
    // The map's transparent comparison lets find take the view without building a string. The
    // result points into the map, so it must not outlive this configuration.
    auto it = _areas.find(id);
    return it == _areas.end() ? nullptr : &it->second;
}

EnvironmentConfig EnvironmentConfig::FromRecord(const engine::data::Field& root) {
    root.RejectUnknown({"_areas"});
    EnvironmentConfig config;
    for (auto& [id, field] : root["_areas"].Members()) {
        if (id.empty()) field.Fail("an area identifier is empty");
        config._areas.emplace(id, field.As<EnvironmentArea>());
    }
    return config;
}

}  // namespace game::battle
