/*
 * Follows a tap from a point on the canvas to the slot it hits: first the scaling from picture to
 * camera pixels, then the search for a slot under a point, and last the handlers that TapAt calls.
 * The fixture shows the team view with three units, so all three slots are occupied until a test
 * shrinks the team.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/ui/preview/preview_image_raycaster.h"
#include "preview_fixture.h"

namespace game::ui {
namespace {

using testing::PreviewFixture;
using testing::Unit;

TEST(PictureToCameraPixel, ScalesThePressInsideThePictureToTheCameraPixels) {
    const engine::ui::Rect picture{20, 100, 270, 200};
    struct Case {
        engine::ui::Vec2 press;
        std::optional<engine::ui::Vec2> pixel;
    };
    // The picture is half the camera's size, so offsets double: (155, 200) lies 135 across and 100
    // down from the corner and becomes (270, 200). The far edges still count as inside, so (290,
    // 300) gives (540, 400), while y = 301 gives nothing.
    const Case cases[] = {
        {{20, 100}, engine::ui::Vec2{0, 0}},
        {{155, 200}, engine::ui::Vec2{270, 200}},
        {{290, 300}, engine::ui::Vec2{540, 400}},
        {{19, 150}, std::nullopt},
        {{100, 301}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto pixel = PictureToCameraPixel(picture, c.press, {540, 400});
        ASSERT_EQ(pixel.has_value(), c.pixel.has_value()) << c.press.x << "," << c.press.y;
        if (pixel) {
            EXPECT_FLOAT_EQ(pixel->x, c.pixel->x);
            EXPECT_FLOAT_EQ(pixel->y, c.pixel->y);
        }
    }
    // A picture without width has no scale, so even a press on its corner yields no pixel.
    EXPECT_FALSE(PictureToCameraPixel({0, 0, 0, 10}, {0, 0}, {540, 400}));
}

// The team picture shown at half the camera's size at (20, 100) of the canvas.
class PreviewTapTest : public ::testing::Test, public PreviewFixture {
protected:
    static constexpr const char* kPicture = R"({"name": "Picture", "components": [
        {"type": "RectTransform"}, {"type": "RawImage"}, {"type": "PreviewImageRaycaster", "fields": {"view": "Team"}}]})";

    PreviewTapTest() {
        roster.active = {Unit("Knight"), Unit("Druid"), Unit("Archer")};
        service->Initialize();
        service->SetTeamPreviewZone();
        auto& picture = Instantiate(kPicture);
        // The rectangle is set by hand because no layout pass runs in this test.
        picture.GetComponent<engine::ui::RectTransform>()->SetComputed(kRect, kRect, {1, 1});
        raycaster = picture.GetComponent<PreviewImageRaycaster>();
        // Construct hands the raycaster the service, and with it the camera of the view named in
        // its fields.
        raycaster->Construct(service.get());
    }
    // A point of the picture, 0..1 across and down.
    engine::ui::Vec2 At(float u, float v) const { return {kRect.x + u * kRect.width, kRect.y + v * kRect.height}; }

    static constexpr engine::ui::Rect kRect{20, 100, 270, 200};
    PreviewImageRaycaster* raycaster = nullptr;
};

TEST_F(PreviewTapTest, APictureGetsItsCameraFromThePreview) {
    EXPECT_EQ(raycaster->Camera(), zone->TeamPreviewCamera());
    EXPECT_EQ(raycaster->GetComponent<engine::render::RawImage>()->camera, zone->TeamPreviewCamera());
}

TEST_F(PreviewTapTest, ATapFindsTheSlotUnderItAndMissesGapsAndTheOutside) {
    // Slot 0 stands in the middle, slot 1 to the right (+z) and slot 2 to the left, each about
    // 1.9 wide and 2.6 tall from just under the floor; the picture is 7.56 x 5.6 units.
    struct Case {
        float u, v;
        int slot;  // -1: none
    };
    // At u = 0.84 the point is 0.34 x 7.56 = 2.57 units right of the centre, close to slot 1 at
    // 2.6. At u = 0.67 it is 1.29 units, between slot 0, which ends near 0.95, and slot 1, which
    // starts near 1.65. At v = 0.03 the height is 3.8 - 0.17 = 3.63, above the slots.
    const Case cases[] = {
        {0.5f, 0.5f, 0},  {0.5f, 0.62f, 0}, {0.84f, 0.5f, 1}, {0.16f, 0.5f, 2}, {0.67f, 0.5f, -1},
        {0.5f, 0.03f, -1}, {0.5f, 0.97f, -1}, {1.2f, 0.5f, -1}, {-0.1f, 0.5f, -1},
    };
    for (const auto& c : cases) {
        auto* slot = FindPreviewSlot(world, *zone->TeamPreviewCamera(), kRect, At(c.u, c.v));
        EXPECT_EQ(slot ? slot->Index() : -1, c.slot) << c.u << "," << c.v;
    }
}

TEST_F(PreviewTapTest, HandlersHearTapsOnSlotsOnceEachAndNeverTapsOnEmptySlots) {
    std::vector<int> heard;
    int key = 0;
    raycaster->AddOnPreviewContainerClick(&key, [&](CharacterPreviewContainer& slot) { heard.push_back(slot.Index()); });
    // The second handler uses the same key, so it is not added and the first one stays: 99 must
    // not appear in heard.
    raycaster->AddOnPreviewContainerClick(&key, [&](CharacterPreviewContainer&) { heard.push_back(99); });
    EXPECT_EQ(raycaster->ListenerCount(), 1u);

    raycaster->TapAt(At(0.84f, 0.5f));
    raycaster->TapAt(At(0.67f, 0.5f));
    EXPECT_EQ(heard, (std::vector<int>{1}));

    // The team shrinks to one: the right slot now holds nobody and a tap on it is ignored.
    ChangeTeam({Unit("Knight")});
    EXPECT_EQ(raycaster->TapAt(At(0.84f, 0.5f)), nullptr);
    // TapAt returns the slot it hit, or null when it hit none or an empty one.
    EXPECT_EQ(raycaster->TapAt(At(0.5f, 0.5f))->UnitData()->Id(), "Knight");
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));

    raycaster->RemoveOnPreviewContainerClick(&key);
    raycaster->TapAt(At(0.5f, 0.5f));
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace game::ui
