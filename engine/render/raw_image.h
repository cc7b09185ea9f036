#pragma once
#include "engine/render/ui_graphic.h"

namespace engine::render {

class Camera;

// Shows a texture made at run time: what an off-screen camera draws (the team preview).
class RawImage : public UiGraphic {
public:
    TexturePtr texture;
    Camera* camera = nullptr;  // when set, shows that camera's picture
    Rect uv{0, 0, 1, 1};

    void DrawUi(UiDrawContext& context, const Rect& layout, const Rect& drawn, float drawScale, ui::Color tint) override;
    void FromJson(scene::FieldReader& fields) override;
};

}  // namespace engine::render
