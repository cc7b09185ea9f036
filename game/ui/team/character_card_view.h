#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/signals/callback.h"
#include "engine/signals/connection.h"
#include "game/combat/abilities/ability_types.h"
#include "game/model/unit_data.h"

namespace engine::render {
class Image;
class TextLabel;
}  // namespace engine::render
namespace engine::scene {
class SceneObject;
}
namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace game::ui {
class Button;
}

namespace game::ui::team {

class CharacterCardElementView;
class ProgressBar;

// One character of the roster on the team screen's grid: portrait, level, tier progress, the
// elements of its unlocked abilities, and (while selected) its frame with the info and use buttons.
// Its three buttons call the matching callback list with the card.
class CharacterCardView final : public engine::scene::Component {
public:
    using UnitDataPtr = std::shared_ptr<model::UnitData>;
    using Handler = engine::signals::Callback<CharacterCardView&>::Handler;

    void Awake() override;
    void OnDisable() override;

    // `unitAbilities`: the elements of the character's unlocked abilities.
    void Initialize(const UnitDataPtr& unitData, std::span<const combat::ElementType> unitAbilities,
                    const std::string& portrait, std::int32_t cardToTierUp, std::int32_t maximumTier);
    void RefreshInfo(const UnitDataPtr& unitData, std::span<const combat::ElementType> unitAbilities,
                     std::int32_t cardToTierUp);

    // Selected: the card button stops reacting, the frame shows and the card draws above its
    // neighbours. Deactivate is the reverse, also whenever the card is hidden.
    void Activate();
    void Deactivate();
    bool IsActivated() const { return _activated; }

    engine::signals::Token AddOnCardClick(Handler handler) { return _onCardClick.Add(std::move(handler)); }
    void RemoveOnCardClick(engine::signals::Token token) { _onCardClick.Remove(token); }
    engine::signals::Token AddOnInfoButtonClick(Handler handler) { return _onInfoButtonClick.Add(std::move(handler)); }
    void RemoveOnInfoButtonClick(engine::signals::Token token) { _onInfoButtonClick.Remove(token); }
    engine::signals::Token AddOnUseButtonClick(Handler handler) { return _onUseButtonClick.Add(std::move(handler)); }
    void RemoveOnUseButtonClick(engine::signals::Token token) { _onUseButtonClick.Remove(token); }

    // What a press of each button does, also reached by keys.
    void PressCard();
    void PressInfo();
    void PressUse();

    const UnitDataPtr& UnitData() const { return _unitData; }
    Button* InfoButton() const { return infoButton; }
    Button* UseButton() const { return useButton; }
    Button* CardButton() const { return cardButton; }
    ProgressBar* TierProgress() const { return tierProgress; }
    const std::string& LevelText() const { return _levelText; }
    const std::string& Portrait() const { return _portrait; }
    const std::vector<CharacterCardElementView*>& Abilities() const { return abilities; }
    bool IsFrameShown() const;
    engine::ui::RectTransform* Rect() const;

    // cardCanvas, unitPortrait, selectionFrame, infoButton, useButton, cardButton, charLevel,
    // tierProgress, abilities (the element badges).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void ShowInfo(const UnitDataPtr& unitData, std::span<const combat::ElementType> unitAbilities);

    engine::ui::Canvas* cardCanvas = nullptr;
    engine::render::Image* unitPortrait = nullptr;
    engine::scene::SceneObject* selectionFrame = nullptr;
    Button* infoButton = nullptr;
    Button* useButton = nullptr;
    Button* cardButton = nullptr;
    engine::render::TextLabel* charLevel = nullptr;
    ProgressBar* tierProgress = nullptr;
    std::vector<CharacterCardElementView*> abilities;

    UnitDataPtr _unitData;
    std::string _levelText;
    std::string _portrait;
    bool _activated = false;
    engine::signals::Callback<CharacterCardView&> _onCardClick, _onUseButtonClick, _onInfoButtonClick;
    std::vector<engine::signals::Connection> _buttonConnections;
};

}  // namespace game::ui::team
