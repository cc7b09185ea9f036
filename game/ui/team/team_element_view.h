#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "game/combat/abilities/ability_types.h"
#include "game/combat/abilities/view_spawner.h"

namespace engine::render {
class Image;
class TextLabel;
}  // namespace engine::render

namespace game::ui::team {

// One element badge of the team's strip, taken from the shared view pool: the number of unlocked
// abilities of its element in the active team, with a highlight that grows with the count.
class TeamElementView final : public engine::scene::Component, public combat::IPooledView {
public:
    combat::ElementType ElementType() const { return elementType; }
    std::int32_t Counter() const { return _counter; }
    void SetCounter(std::int32_t value) { _counter = value; }

    // The counter, the text and the highlight's alpha together: n shows "n" at (n - 1) / n.
    void Show(std::int32_t counter);
    const std::string& Text() const { return _text; }
    float HighlightAlpha() const;

    void OnSpawned(combat::IMemoryPool& memoryPool) override { _pool = &memoryPool; }
    void OnDespawned() override { _pool = nullptr; }
    void Despawn() override;

    // highlight (image), text (label), elementType (name).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::render::Image* highlight = nullptr;
    engine::render::TextLabel* text = nullptr;
    combat::ElementType elementType = combat::ElementType::Earth;
    std::int32_t _counter = 0;
    float _alpha = 0;
    std::string _text = "0";
    combat::IMemoryPool* _pool = nullptr;
};

}  // namespace game::ui::team
