#pragma once
#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/economy/roster/i_player_team_service.h"
#include "game/ui/preview/i_preview_service.h"
#include "game/ui/preview/preview_instantiator.h"
#include "game/ui/preview/preview_pool.h"
#include "game/ui/preview/preview_zone.h"

namespace game::ui {

// What the zone is built from, looked up by whoever composes the game: the slot template the
// zone names and the points of its formation.
struct PreviewZoneContent {
    engine::scene::TemplatePtr slotTemplate;
    std::vector<engine::scene::Vec3> formationPoints;
};

// The preview of the team screen and the character window. The team models follow the active
// team whether a picture is on screen or not; the single character follows what the window shows.
// Without a zone in the scene every call does nothing.
class PreviewService final : public IPreviewService, public engine::di::IInitializable {
public:
    using Interfaces = engine::di::Interfaces<IPreviewService>;

    // The zone, the instantiator and the pool are borrowed from whoever composes the game and
    // may be null (a scene without a zone); the pool makes its models with the instantiator.
    PreviewService(economy::IPlayerTeamService& playerTeamService, PreviewZone* previewZone,
                   PreviewInstantiator* instantiator, PreviewPool* previewPool, PreviewZoneContent content,
                   engine::signals::SignalBus& signalBus);

    // Builds the zone, follows ActiveUnitTeamChangedSignal and stands the team up now.
    void Initialize() override;

    void SetTeamPreviewZone() override;
    void SetCharacterPreviewZone() override;
    void DisablePreviewZone() override;
    void SetPreviewSlotsActivity(bool isActive) override;
    void SetCharaterPreview(const model::UnitData& data) override;
    // Throws std::invalid_argument for a type that is neither Level nor Tier.
    void ShowCharacterEffect(const model::UnitData& data, CharacterInfoTabType updateType) override;

    // Every model back to the pool, then one per active character on its point; the slot of
    // point i always gets character i, with or without a model.
    void RebuildFormation();

    PreviewZone* Zone() const { return _previewZone.Get(); }
    PreviewPool* Pool() const { return _previewPool; }

private:
    economy::IPlayerTeamService& _playerTeamService;
    // The zone goes with the Main scene's objects, which may go before this service.
    engine::scene::Ref<PreviewZone> _previewZone;
    PreviewInstantiator* _instantiator;
    PreviewPool* _previewPool;
    PreviewZoneContent _content;
    engine::signals::SignalBus& _signalBus;
    engine::signals::Connection _teamChanged;
};

}  // namespace game::ui
