#pragma once
#include "engine/render/camera.h"

// The battle is seen from the side: the world's forward axis (+z) runs to the right of the
// screen and +y up. A character turned 180 degrees about y faces the other way, which a flat
// picture can only show by being mirrored.
namespace engine::render {

// The rotation of a camera that looks at the field from its side, forward being screen right.
scene::Quat SideViewRotation();

// True when the rotation turns its forward (+z) against the camera's right: such a picture is
// drawn mirrored. Pictures whose forward runs along the view axis are never mirrored.
bool MirroredInView(const CameraView& camera, const scene::Quat& rotation);

}  // namespace engine::render
