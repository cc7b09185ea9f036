/*
 * Runs the window that shows one ability's description beside its slot. InitializeHint picks a
 * template by ability kind, spawns a box from the pool, fills it, places it and reports the
 * opening on the signal bus. LateUpdate then keeps the box at the slot while the window is shown.
 * Closing and disappearing both hand the box back through ReturnBox.
 */
#include "game/ui/character_info/character_ability_info_modal.h"

#include <string>
#include <utility>

#include "engine/data/enum_names.h"
#include "engine/log/log.h"
#include "engine/scene/field_reader.h"
#include "game/combat/abilities/ability_asset.h"
#include "game/economy/character_info_signal.h"
#include "game/ui/character_info/log_texts.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui {

const CharacterAbilityInfoModalConfig::Box* CharacterAbilityInfoModalConfig::Find(AbilityHandlerType type) const {
    for (const auto& box : boxes)
        if (box.type == type) return &box;
    return nullptr;
}

void CharacterAbilityInfoModal::OnAppear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnAppear(std::move(onComplete));
    _shown = true;
    if (_backgroundButton) _backgroundClick = _backgroundButton->ConnectClick([this] { Close(); });
}

void CharacterAbilityInfoModal::OnDisappear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnDisappear(std::move(onComplete));
    _shown = false;
    _backgroundClick.Reset();
    ReturnBox();
}

void CharacterAbilityInfoModal::InitializeHint(const economy::UnitDataPtr& unit,
                                               engine::ui::RectTransform* slotRect,
                                               const combat::UnitAbility& ability) {
    // A box from an earlier call goes back first, so the window holds one at most.
    ReturnBox();
    // The kind comes from the numeric ID: 3 and below are active, 4 and above passive.
    const AbilityHandlerType type = static_cast<std::int32_t>(ability.abilityID) > 3 ? AbilityHandlerType::PassiveAbility
                                                                                      : AbilityHandlerType::ActiveAbility;
    const auto* box = _config.Find(type);
    if (!box) {
        engine::log::Error(character_info::log_texts::kNoBoxTemplate, static_cast<int>(type));
        return;
    }
    auto* handler = _pool ? dynamic_cast<AbilityInfoHandler*>(_pool->Spawn(box->boxTemplate)) : nullptr;
    if (!handler) {
        engine::log::Error(character_info::log_texts::kBoxNotSpawned, box->boxTemplate.name);
        return;
    }
    _activeHandler = handler;
    // Filled only after _activeHandler is set, so from here on ReturnBox can give the box back.
    handler->Fill(ability);

    handler->GameObject().Transform().SetParent(&GameObject().Transform(), false);
    // Held as a Ref because the slot belongs to another window; PlaceBox checks it on each use.
    _slotRect = engine::scene::Ref<engine::ui::RectTransform>(slotRect);
    PlaceBox();

    if (_signalBus) {
        Signals::AnalyticSignals::CharacterInfoSignal signal;
        signal.skillDescriptionOpened = true;
        signal.unitData = unit;
        // Without a progress service the signal is still sent, with level and wave left at their
        // defaults.
        if (_progress) {
            signal.level = _progress->GetActualLevel();
            signal.wave = _progress->GetActualStageByLevel();
        }
        if (ability.asset) signal.elementType = ability.asset->Element();
        _signalBus->Fire(signal);
    }
}

void CharacterAbilityInfoModal::PlaceBox() {
    auto* rect = _activeHandler ? _activeHandler->RectTransform() : nullptr;
    if (!rect) return;
    // Placed in this window's rectangle, from its top left, beside the slot's middle: to the
    // right of an active ability, to the left of a passive one.
    rect->layout.anchorMin = {0, 0};
    rect->layout.anchorMax = {0, 0};
    // Used as it is when the slot is gone: the box then sits at the window's corner.
    engine::ui::Vec2 position{0, 0};
    if (const auto* slotRect = _slotRect.Get()) {
        const engine::ui::Rect slot = slotRect->GetRect();
        const auto* own = GetComponent<engine::ui::RectTransform>();
        const engine::ui::Vec2 origin = own ? own->GetRect().Position() : engine::ui::Vec2{};
        const float half = slot.width * 0.5f;
        const bool right = _activeHandler->Type() == AbilityHandlerType::ActiveAbility;
        const engine::ui::Vec2 centre = slot.Center();
        // Subtracting the origin turns the slot's centre into window coordinates, and half the
        // slot's width moves it to the slot's edge. With centre x 120, width 40 and origin x 10,
        // an active box goes to 130 and a passive one to 90.
        position = {centre.x - origin.x + (right ? half : -half), centre.y - origin.y};
    }
    rect->SetAnchoredPosition(position);
}

void CharacterAbilityInfoModal::LateUpdate(float deltaTime) {
    StackScreen::LateUpdate(deltaTime);
    // Repeated every frame, so the box also follows a slot that moves.
    if (_shown) PlaceBox();
}

void CharacterAbilityInfoModal::ReturnBox() {
    _slotRect = {};
    // The pointer is cleared before Despawn runs, so a second call finds no box and returns it
    // only once. Close and OnDisappear can therefore both call this.
    if (auto* handler = std::exchange(_activeHandler, nullptr)) handler->Despawn();
}

void CharacterAbilityInfoModal::Close() {
    // A press that comes when the window is hidden or covered by another is ignored.
    if (!_shown || !IsOnTop()) return;
    ReturnBox();
    PopIfOnTop();
}

bool CharacterAbilityInfoModal::OnBack() {
    // False tells the caller that this window did not use the back press.
    if (!_shown || !IsOnTop()) return false;
    Close();
    return true;
}

void CharacterAbilityInfoModal::FromJson(engine::scene::FieldReader& fields) {
    if (auto config = fields.Find("config")) {
        fields.Guard([&] {
            config->RejectUnknown({"boxes"});
            for (const auto& element : (*config)["boxes"].Elements()) {
                element.RejectUnknown({"type", "template"});
                CharacterAbilityInfoModalConfig::Box box;
                const std::string type = element.Get<std::string>("type");
                if (type == "ActiveAbility") box.type = AbilityHandlerType::ActiveAbility;
                else if (type == "PassiveAbility") box.type = AbilityHandlerType::PassiveAbility;
                else element["type"].Fail("unknown AbilityHandlerType (known: ActiveAbility, PassiveAbility)");
                box.boxTemplate.name = element.Get<std::string>("template");
                // Boxes are appended in file order, and Find takes the first of a type, so a later
                // duplicate is never used.
                _config.boxes.push_back(std::move(box));
            }
        });
    }
    fields.ReadRef("backgroundButton", _backgroundButton);
    StackScreen::FromJson(fields);
}

}  // namespace game::ui
