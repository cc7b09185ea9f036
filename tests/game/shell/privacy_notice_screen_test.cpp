/*
 * Checks the privacy notice built from its shipped template: the links in its text, taps on them,
 * and the button that confirms and removes it. The fixture starts Initialize as a task and wraps
 * it so that a flag rises when the confirmation completes. Taps go to the clickable text at
 * positions taken from the label's own link boxes, and a fake opener records the requested
 * addresses. The label needs a computed rectangle before its link boxes can be used, which the
 * constructor sets last.
 */
#include "game/shell/privacy_notice_screen.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/platform/fake_url_opener.h"
#include "engine/render/sdl_font_backend.h"
#include "engine/render/text_engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/front_end_components.h"
#include "game/shell/scene_installers.h"

using namespace game::shell;

namespace {

// The flag rises only after the awaited confirmation finishes, so it stays false while the notice
// is open. The flag must outlive the task; the fixture declares it before the task scope, which is
// therefore destroyed first.
engine::tasks::Task<void> Confirmed(engine::tasks::Task<void> confirmation, bool* flag) {
    co_await confirmation;
    *flag = true;
}

// The shipped notice template, laid out on a fixed rectangle so its links can be tapped.
class PrivacyNoticeScreenTest : public ::testing::Test {
protected:
    PrivacyNoticeScreenTest() {
        engine::window::RegisterFrontEndComponents(registry);
        RegisterShellComponents(registry);
        container.BindInstance<engine::platform::IUrlOpener>(urls);
        container.BindInstance(textEngine);
        container.Start();
        auto& object = engine::scene::Instantiate(world, registry, *templates.Load("templates/privacy_notice_screen.json"),
                                                  nullptr, &container);
        screen = object.GetComponent<PrivacyNoticeScreen>();
        waits.Run(Confirmed(screen->Initialize(config), &confirmed));
        label = screen->ClickableText()->GameObject().GetComponent<engine::render::TextLabel>();
        const engine::ui::Rect area{0, 0, 460, 400};
        // No canvas lays anything out here, so the label gets its 460 x 400 rectangle at scale 1
        // by hand.
        screen->ClickableText()->GameObject().GetComponent<engine::ui::RectTransform>()->SetComputed(area, area, {1, 1});
    }

    // Calls the handler directly with no hit testing, so a tap is delivered even when the object
    // is inactive.
    void TapAt(engine::ui::Vec2 position) {
        engine::ui::PointerEvent e;
        e.position = position;
        e.pressPosition = position;
        screen->ClickableText()->OnPointerDown(e);
    }
    // Uses the first box, as a link broken over lines can have several. A fatal assertion cannot
    // be used in a function that returns a value, so a missing box records a failure and yields
    // the origin.
    engine::ui::Vec2 CenterOfLink(int link) {
        auto boxes = label->LinkRects(link);
        EXPECT_FALSE(boxes.empty()) << "link " << link;
        return boxes.empty() ? engine::ui::Vec2{} : boxes.front().Center();
    }

    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    engine::platform::FakeUrlOpener urls;
    engine::render::TextEngine textEngine{std::make_unique<engine::render::SdlFontBackend>()};
    engine::di::Container container;
    PrivacyNoticeConfig config{"https://reelbound.example/terms", "https://reelbound.example/privacy",
                               "templates/privacy_notice_screen.json"};
    engine::scene::World world;
    PrivacyNoticeScreen* screen = nullptr;
    engine::render::TextLabel* label = nullptr;
    bool confirmed = false;
    engine::tasks::TaskScope waits;  // last: a notice never closed is no dropped task
};

}  // namespace

TEST_F(PrivacyNoticeScreenTest, TheTextCarriesBothLinksWithTheStrayClosingTag) {
    const std::string& text = screen->NoticeText();
    EXPECT_NE(text.find("<link=https://reelbound.example/privacy><color=#3f99ffff>Privacy Policy</u></color></link>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<link=https://reelbound.example/terms><color=#3f99ffff>Terms of Use</u></color></link>"),
              std::string::npos);
    EXPECT_FALSE(confirmed);
}

TEST_F(PrivacyNoticeScreenTest, TappingALinkOpensItAndTappingElsewhereDoesNothing) {
    engine::log::Capture capture;
    // Links are numbered in text order: 0 is the privacy policy and 1 the terms.
    TapAt(CenterOfLink(0));
    TapAt(CenterOfLink(1));
    TapAt({1, 399});  // the last corner of the text area, outside both links
    EXPECT_EQ(urls.Requested(),
              (std::vector<std::string>{"https://reelbound.example/privacy", "https://reelbound.example/terms"}));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "Open link https://reelbound.example/privacy"));
}

TEST_F(PrivacyNoticeScreenTest, ALinkWithAnEmptyIdentifierIsIgnored) {
    // The new text still has a link 0 with a box to hit, so the tap reaches a real link and only
    // its empty identifier stops it.
    label->SetText("<link=>nowhere</link>");
    TapAt(CenterOfLink(0));
    EXPECT_TRUE(urls.Requested().empty());
}

TEST_F(PrivacyNoticeScreenTest, TheButtonConfirmsOnceAndRemovesTheNotice) {
    screen->ExitButton()->OnClick().Invoke();
    EXPECT_TRUE(confirmed);
    // The object is only queued for destruction and lives until FlushDestroyed, so the second
    // press below still has a button to act on.
    EXPECT_TRUE(screen->GameObject().IsDestroyQueued());
    screen->ExitButton()->OnClick().Invoke();  // a second press changes nothing
    world.FlushDestroyed();
    EXPECT_TRUE(world.Scenes().front()->FindComponents<PrivacyNoticeScreen>().empty());
}

TEST_F(PrivacyNoticeScreenTest, ADisabledNoticeDoesNotListen) {
    // The position is taken while the notice is still active, so the tap afterwards lands where
    // the link was.
    engine::ui::Vec2 link = CenterOfLink(0);
    screen->GameObject().SetActive(false);
    TapAt(link);
    screen->ExitButton()->OnClick().Invoke();
    EXPECT_TRUE(urls.Requested().empty());
    EXPECT_FALSE(confirmed);
}
