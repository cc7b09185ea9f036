/*
 * Names the team screen's states; the values key the manager's state map.
 */
#pragma once
#include <cstdint>

namespace game::ui::team {

enum class TeamScreenStateType : std::int32_t {
    Closed = 0,
    Opened = 1,
    Initialize = 2,
    AutoFillTeam = 3,
    CardSelected = 4,
    CardInfoClicked = 5,
    CardUseClicked = 6,
    PreviewImageClick = 7,
};

}  // namespace game::ui::team
