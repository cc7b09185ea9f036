#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/data/field.h"
#include "engine/scene/math.h"

namespace game::battle {

enum class EnvironmentAreaType : std::int32_t { Consistent = 0, Random = 1 };

inline constexpr std::array<engine::data::EnumEntry<EnvironmentAreaType>, 2> kEnvironmentAreaTypeNames{{
    {EnvironmentAreaType::Consistent, "Consistent"},
    {EnvironmentAreaType::Random, "Random"},
}};

// One biome: its chunk templates (view template names: "environment/hills_a" is
// the template file "templates/environment/hills_a.json"),
// how many are on show at once and the order they follow each other in.
class EnvironmentArea {
public:
    engine::scene::Vec3 _offsetCreatedPosition{};
    EnvironmentAreaType _type = EnvironmentAreaType::Consistent;
    std::int32_t _activeChunksCount = 1;
    std::vector<std::string> _chunks;

    const engine::scene::Vec3& OffsetCreatedPosition() const { return _offsetCreatedPosition; }
    EnvironmentAreaType Type() const { return _type; }
    std::int32_t ActiveChunksCount() const { return _activeChunksCount; }
    const std::vector<std::string>& Chunks() const { return _chunks; }
};

// Every chunk on show must be a separate instance, so an area shows at most as many chunks as
// it has templates; the reader refuses an area that asks for more, or has none.
void FromField(const engine::data::Field& field, EnvironmentArea& area);

class EnvironmentConfig {
public:
    std::map<std::string, EnvironmentArea, std::less<>> _areas;

    // Null for an identifier with no area.
    const EnvironmentArea* GetArea(std::string_view id) const;

    static EnvironmentConfig FromRecord(const engine::data::Field& root);
};

inline constexpr std::string_view kEnvironmentConfigFile = "config/environment_config.json";

}  // namespace game::battle

namespace engine::data {
template <>
struct EnumTable<game::battle::EnvironmentAreaType> {
    static constexpr std::string_view kTypeName = "EnvironmentAreaType";
    static std::span<const EnumEntry<game::battle::EnvironmentAreaType>> Entries() {
        return game::battle::kEnvironmentAreaTypeNames;
    }
};
}  // namespace engine::data
