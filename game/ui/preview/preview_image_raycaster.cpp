/*
 * Turns a press on a preview picture into a call about the slot seen there. TapAt takes the
 * picture's drawn rectangle, FindPreviewSlot maps the press to a camera pixel and casts a ray
 * through it, and the slot found goes to the subscribers. The picture and the ray must use the
 * same camera, or a tap would pick another slot than the one seen; SetCamera therefore sets both.
 */
#include "game/ui/preview/preview_image_raycaster.h"

#include <algorithm>

#include "engine/input/world_picker.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/preview/preview_instantiator.h"
#include "game/ui/preview/preview_service.h"

namespace game::ui {

std::optional<engine::ui::Vec2> PictureToCameraPixel(const engine::ui::Rect& picture, engine::ui::Vec2 press,
                                                    engine::ui::Vec2 cameraPixels) {
    // Empty sizes are turned away before the divisions below.
    if (picture.width <= 0 || picture.height <= 0 || cameraPixels.x <= 0 || cameraPixels.y <= 0) return std::nullopt;
    const float u = (press.x - picture.x) / picture.width;
    const float v = (press.y - picture.y) / picture.height;
    if (u < 0 || u > 1 || v < 0 || v > 1) return std::nullopt;
    // For a picture at (100, 50) sized 200 by 100 and a camera of 400 by 200, a press at (150, 75)
    // gives u = v = 0.25 and so pixel (100, 50). The edges count as inside.
    return engine::ui::Vec2{u * cameraPixels.x, v * cameraPixels.y};
}

CharacterPreviewContainer* FindPreviewSlot(engine::scene::World& world, const engine::render::Camera& camera,
                                           const engine::ui::Rect& picture, engine::ui::Vec2 press) {
    if (!camera.IsOffscreen()) return nullptr;
    const auto pixel = PictureToCameraPixel(picture, press, camera.targetSize);
    if (!pixel) return nullptr;
    // The camera as it stands now: a picture can be tapped before its camera first drew.
    const auto view = camera.View({0, 0, camera.targetSize.x, camera.targetSize.y});
    const auto hit = engine::input::Raycast(world, engine::render::ScreenPointToRay(view, *pixel), kPreviewRayDistance,
                                            kPreviewLayerMask);
    if (!hit) return nullptr;
    return hit->collider->GetComponentInParent<CharacterPreviewContainer>(false);
}

void PreviewImageRaycaster::Construct(PreviewService* previewService) {
    // Without a service or a zone the camera stays as it was; while it is null, TapAt answers
    // null.
    if (previewService == nullptr || previewService->Zone() == nullptr) return;
    auto* zone = previewService->Zone();
    SetCamera(_view == PreviewViewType::Team ? zone->TeamPreviewCamera() : zone->CharacterPreviewCamera());
}

void PreviewImageRaycaster::Awake() {
    // Hands over a camera that was set before the picture could be found. A camera the picture
    // already has is kept.
    if (auto* image = Image(); image != nullptr && image->camera == nullptr) image->camera = _camera.Get();
}

void PreviewImageRaycaster::SetCamera(engine::render::Camera* camera) {
    _camera = camera;
    if (auto* image = Image()) image->camera = camera;
}

engine::render::RawImage* PreviewImageRaycaster::Image() const {
    if (_previewImage != nullptr) return _previewImage;
    return GetComponent<engine::render::RawImage>();
}

void PreviewImageRaycaster::AddOnPreviewContainerClick(const void* key, ContainerClickHandler handler) {
    // An empty std::function would throw when called, so it is never stored.
    if (!handler) return;
    for (const auto& entry : _onPreviewContainerClick)
        if (entry.first == key) return;
    _onPreviewContainerClick.emplace_back(key, std::move(handler));
}

void PreviewImageRaycaster::RemoveOnPreviewContainerClick(const void* key) {
    std::erase_if(_onPreviewContainerClick, [key](const auto& entry) { return entry.first == key; });
}

CharacterPreviewContainer* PreviewImageRaycaster::TapAt(engine::ui::Vec2 canvasPosition) {
    auto* image = Image();
    // The picture may sit on another object than this component, so its own rectangle is the one
    // measured.
    auto* rect = image != nullptr ? image->GetComponent<engine::ui::RectTransform>() : GetComponent<engine::ui::RectTransform>();
    auto* camera = _camera.Get();
    if (camera == nullptr || rect == nullptr) return nullptr;
    auto* slot = FindPreviewSlot(GetWorld(), *camera, rect->DrawnRect(), canvasPosition);
    // A slot nobody stands on is no answer: a tap there is ignored like one on the floor.
    if (slot == nullptr || slot->UnitData() == nullptr) return nullptr;
    // Handlers may unsubscribe (the screen leaves its state): call a snapshot.
    const auto handlers = _onPreviewContainerClick;
    // A handler removed by an earlier one during this tap is still called, since it is in the
    // snapshot.
    for (const auto& [key, handler] : handlers) handler(*slot);
    return slot;
}

void PreviewImageRaycaster::FromJson(engine::scene::FieldReader& f) {
    f.ReadRef("previewImage", _previewImage);
    f.Read("view", _view);
}

}  // namespace game::ui
