#pragma once
#include <cstdint>

#include "game/model/unit_data.h"

namespace game::ui {

enum class CharacterInfoTabType : std::int32_t {
    Level = 0,
    Tier = 1,
};

// The team screen's picture of the active team in formation, and the character info window's
// single character, both drawn by off-screen cameras.
class IPreviewService {
public:
    virtual ~IPreviewService() = default;

    virtual void SetTeamPreviewZone() = 0;
    virtual void SetCharacterPreviewZone() = 0;
    virtual void DisablePreviewZone() = 0;
    virtual void SetPreviewSlotsActivity(bool isActive) = 0;
    virtual void SetCharaterPreview(const model::UnitData& data) = 0;
    virtual void ShowCharacterEffect(const model::UnitData& data, CharacterInfoTabType updateType) = 0;
};

}  // namespace game::ui
