/*
 * Moves character models between the pool and the preview stage, for the team in formation and for
 * the single character. Initialize comes first, because it builds the slots and points the other
 * calls look up. After that the team signal drives RebuildFormation, while the single character
 * changes only through SetCharaterPreview. What stands on the stage is recorded in the zone
 * itself, in UnitMap, ActiveModel and ActiveId, and those records are what lets a model be handed
 * back later. The zone is asked for again in each call, since it may be gone before this service.
 */
#include "game/ui/preview/preview_service.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/scene/transform.h"
#include "game/economy/economy_signals.h"
#include "game/ui/preview/log_texts.h"

namespace game::ui {

PreviewService::PreviewService(economy::IPlayerTeamService& playerTeamService, PreviewZone* previewZone,
                               PreviewInstantiator* instantiator, PreviewPool* previewPool, PreviewZoneContent content,
                               engine::signals::SignalBus& signalBus)
    : _playerTeamService(playerTeamService),
      _previewZone(previewZone),
      _instantiator(instantiator),
      _previewPool(previewPool),
      _content(std::move(content)),
      _signalBus(signalBus) {}

void PreviewService::Initialize() {
    // Returning here also skips the signal connection, so without a stage a team change triggers
    // no rebuild.
    if (!_previewZone || _instantiator == nullptr) {
        engine::log::Warning(preview::log_texts::kNoPreviewZone);
        return;
    }
    // Only a warning: the zone still makes its points, and models can stand on them without slots.
    if (!_content.slotTemplate) engine::log::Warning(preview::log_texts::kNoSlotTemplate);
    _previewZone->Initialize(*_instantiator, _content.slotTemplate.get(), _content.formationPoints);
    if (_signalBus.IsDeclared<Signals::ActiveUnitTeamChangedSignal>())
        _teamChanged = _signalBus.Connect<Signals::ActiveUnitTeamChangedSignal>([this] { RebuildFormation(); });
    // The signal reports later changes only, so the team already active is stood up here.
    RebuildFormation();
}

void PreviewService::RebuildFormation() {
    auto* zone = _previewZone.Get();
    if (zone == nullptr) return;
    const economy::UnitDataList team = _playerTeamService.GetActiveUnits();
    // The old models go back before new ones are taken. A character that stays in the team can
    // then get the same model again; taken the other way round, a group of one would be in use,
    // and would have to grow or give null.
    for (auto& [unit, model] : zone->UnitMap) {
        if (auto* m = model.Get(); m != nullptr && _previewPool != nullptr) _previewPool->ReturnPoolObject(*m);
    }
    zone->UnitMap.clear();
    // Slots past the end of the team hold nobody, so no tap can name a character that left it.
    for (auto* slot : zone->PreviewContainers()) {
        if (slot != nullptr && slot->Index() >= static_cast<int>(team.size())) slot->SetUnitData(nullptr);
    }
    for (std::size_t i = 0; i < team.size(); ++i) {
        const auto& unit = team[i];
        if (!unit) continue;
        if (auto* slot = zone->ContainerAt(static_cast<int>(i))) slot->SetUnitData(unit);
        auto* point = zone->FormationPoint(i);
        engine::scene::SceneObject* model = _previewPool ? _previewPool->GetPoolObject(unit->Id()) : nullptr;
        // Reached for a missing pool as well as for a missing model; the slot has its character by
        // now and keeps it.
        if (model == nullptr) {
            engine::log::Warning(preview::log_texts::kNoModelForCharacter, unit->Id());
            continue;
        }
        // The team can be longer than the formation: with three points, character 3 finds none.
        // Its model is already out of the pool and would never enter UnitMap, so it must go back
        // here or no later rebuild could return it.
        if (point == nullptr) {
            _previewPool->ReturnPoolObject(*model);
            continue;
        }
        model->Transform().SetParent(point, false);
        // A reused model may carry an old offset, so place and rotation are reset relative to the
        // point.
        model->Transform().SetLocalPosition({0, 0, 0});
        model->Transform().SetLocalRotation({});
        zone->UnitMap.emplace_back(unit, *model);
    }
}

void PreviewService::SetTeamPreviewZone() {
    if (auto* zone = _previewZone.Get()) zone->SetTeamView();
}

void PreviewService::SetCharacterPreviewZone() {
    if (auto* zone = _previewZone.Get()) zone->SetCharacterView();
}

void PreviewService::DisablePreviewZone() {
    if (auto* zone = _previewZone.Get()) zone->Disable();
}

void PreviewService::SetPreviewSlotsActivity(bool isActive) {
    auto* zone = _previewZone.Get();
    if (zone == nullptr) return;
    for (auto* slot : zone->PreviewContainers())
        if (slot != nullptr) slot->SetActivity(isActive);
}

// The slot gets its own copy of the data, so it does not depend on how long the caller's object
// lives. The model is swapped only when the id changes.
void PreviewService::SetCharaterPreview(const model::UnitData& data) {
    auto* zone = _previewZone.Get();
    if (zone == nullptr) return;
    auto* slot = zone->PreviewContainer();
    // The same character again (a level-up redraw) keeps its model and takes the new numbers.
    if (slot != nullptr) slot->SetUnitData(std::make_shared<model::UnitData>(data));
    // ActiveId starts out empty, so without the second test an empty id would pass for the
    // character already shown, and the old model would not be cleared.
    if (zone->ActiveId == data.Id() && !data.Id().empty()) return;
    if (auto* shown = zone->ActiveModel.Get(); shown != nullptr && _previewPool != nullptr)
        _previewPool->ReturnPoolObject(*shown);
    zone->ActiveModel.Reset();
    // Set before the pool is asked, so a character without a model still counts as the active one:
    // its effects play, and another call with the same id returns early without asking the pool
    // again.
    zone->ActiveId = data.Id();
    engine::scene::SceneObject* model = _previewPool ? _previewPool->GetPoolObject(data.Id()) : nullptr;
    if (model == nullptr) {
        engine::log::Warning(preview::log_texts::kNoModelForCharacter, data.Id());
        return;
    }
    if (auto* root = zone->CharacterRoot()) {
        model->Transform().SetParent(root, false);
        model->Transform().SetLocalPosition({0, 0, 0});
        model->Transform().SetLocalRotation({});
    }
    zone->ActiveModel = *model;
}

void PreviewService::ShowCharacterEffect(const model::UnitData& data, CharacterInfoTabType updateType) {
    // Tested before the zone, so a wrong type throws even where there is no stage.
    if (updateType != CharacterInfoTabType::Level && updateType != CharacterInfoTabType::Tier)
        throw std::invalid_argument(
            fmt::format(fmt::runtime(preview::log_texts::kEffectTypeNotRecognized), static_cast<int>(updateType)));
    auto* zone = _previewZone.Get();
    // An effect meant for a character no longer in the window is dropped instead of playing on
    // another one.
    if (zone == nullptr || zone->ActiveId != data.Id()) return;
    auto* slot = zone->PreviewContainer();
    if (slot == nullptr) return;
    if (updateType == CharacterInfoTabType::Level) slot->PlayLevelUp();
    else slot->PlayTierUp();
}

}  // namespace game::ui
