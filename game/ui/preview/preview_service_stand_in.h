#pragma once
#include "engine/di/inject.h"
#include "game/ui/preview/i_preview_service.h"

namespace game::ui {

// Stand-in until the preview is built: the screens may call it, nothing is drawn.
class PreviewServiceStandIn final : public IPreviewService {
public:
    using Interfaces = engine::di::Interfaces<IPreviewService>;

    void SetTeamPreviewZone() override {}
    void SetCharacterPreviewZone() override {}
    void DisablePreviewZone() override {}
    void SetPreviewSlotsActivity(bool) override {}
    void SetCharaterPreview(const model::UnitData&) override {}
    void ShowCharacterEffect(const model::UnitData&, CharacterInfoTabType) override {}
};

}  // namespace game::ui
