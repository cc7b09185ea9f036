#pragma once
#include <cstdint>

#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/component.h"

namespace engine::render {

// Something drawn in the world by cameras: sorted by sorting layer, then order in the layer,
// then distance (farther first), and drawn only by cameras whose mask holds its layer.
class WorldDrawable : public scene::Component {
public:
    int layer = 0;  // 0..31, against a camera's mask
    int sortingLayer = 0;
    int orderInLayer = 0;

    virtual void DrawWorld(Painter& painter, const CameraView& camera, TextureCache& textures) = 0;

protected:
    void ReadSortingFields(scene::FieldReader& fields);
};

}  // namespace engine::render
