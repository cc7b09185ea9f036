#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/di/inject.h"
#include "engine/render/camera_component.h"
#include "engine/render/raw_image.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/geometry.h"
#include "engine/ui/pointer_event.h"
#include "game/ui/preview/character_preview_container.h"

namespace game::ui {

class PreviewService;

// Which of the preview's cameras a picture shows.
enum class PreviewViewType : std::int32_t { Team = 0, Character = 1 };

// How far a tap on the picture reaches into the preview stage.
inline constexpr float kPreviewRayDistance = 100;

// Where a press (canvas units) lands in a camera's picture shown in `picture`: the press made
// relative to the picture, 0..1 on both axes (y downwards), times the camera's pixel size. None
// outside the picture or for an empty one.
std::optional<engine::ui::Vec2> PictureToCameraPixel(const engine::ui::Rect& picture, engine::ui::Vec2 press,
                                                    engine::ui::Vec2 cameraPixels);

// The slot a press on the picture falls on: a ray from the camera through that pixel, up to
// kPreviewRayDistance, against the preview layer's colliders; the slot is on the collider's object
// or a parent. Null when the press misses the picture or every slot.
CharacterPreviewContainer* FindPreviewSlot(engine::scene::World& world, const engine::render::Camera& camera,
                                           const engine::ui::Rect& picture, engine::ui::Vec2 press);

// Sits on the preview picture (a RawImage) and turns taps on it into taps on the slots the
// camera films. The picture is given its camera by the preview when injected.
class PreviewImageRaycaster : public engine::scene::Component, public engine::ui::IPointerHandler {
public:
    using ConstructInject = engine::di::Inject<PreviewService*>;
    using ContainerClickHandler = std::function<void(CharacterPreviewContainer&)>;

    void Construct(PreviewService* previewService);

    // One handler per key (the subscriber, usually `this`): adding under a key already held does
    // nothing, so a screen that subscribes on every show is called once per tap.
    void AddOnPreviewContainerClick(const void* key, ContainerClickHandler handler);
    void RemoveOnPreviewContainerClick(const void* key);
    std::size_t ListenerCount() const { return _onPreviewContainerClick.size(); }

    // The camera the picture shows and the taps are cast from (set by Construct; tests set it).
    void SetCamera(engine::render::Camera* camera);
    engine::render::Camera* Camera() const { return _camera.Get(); }
    PreviewViewType View() const { return _view; }

    // A tap on the picture at a canvas position: the slot it hits, if it holds a character, is
    // handed to every handler. Answers the slot handed, or null.
    CharacterPreviewContainer* TapAt(engine::ui::Vec2 canvasPosition);

    std::uint32_t HandledEvents() const override { return engine::ui::kPointerDown; }
    void OnPointerDown(engine::ui::PointerEvent& event) override { TapAt(event.position); }

    void Awake() override;
    void OnDestroy() override { _onPreviewContainerClick.clear(); }

    // previewImage (a path to the RawImage; default the one on this object), view (Team or
    // Character).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::render::RawImage* Image() const;

    engine::render::RawImage* _previewImage = nullptr;
    engine::scene::Ref<engine::render::Camera> _camera;
    PreviewViewType _view = PreviewViewType::Team;
    std::vector<std::pair<const void*, ContainerClickHandler>> _onPreviewContainerClick;
};

}  // namespace game::ui

namespace engine::data {

template <>
struct EnumTable<game::ui::PreviewViewType> {
    static constexpr std::string_view kTypeName = "PreviewViewType";
    static constexpr EnumEntry<game::ui::PreviewViewType> kEntries[] = {
        {game::ui::PreviewViewType::Team, "Team"},
        {game::ui::PreviewViewType::Character, "Character"},
    };
    static std::span<const EnumEntry<game::ui::PreviewViewType>> Entries() { return kEntries; }
};

}  // namespace engine::data
