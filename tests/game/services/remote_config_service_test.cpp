/*
 * Checks where a configuration value comes from: the fetched or cached remote document if it could
 * be activated, otherwise the defaults. `Game` connects the experiments client to a fake web
 * client, in-memory preferences and virtual time. A test first queues a reply or fills the cache,
 * then calls `Bootstrap`, and only then reads values, since a read before that throws or gives the
 * caller's fallback. The last test reads the defaults record by itself, both from the shipped
 * asset and from damaged JSON.
 */
#include "game/services/remote_config_service.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/data/document.h"
#include "engine/log/log.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "engine/net/fake_web_client.h"
#include "engine/platform/platform.h"
#include "engine/random/random.h"
#include "engine/storage/preferences.h"
#include "libs/sdk/orvane.h"
#include "libs/sdk/prism.h"
#include "libs/sdk/sdk_runtime.h"
#include "libs/sdk/storage.h"

using engine::net::FakeWebClient;
using game::services::RemoteConfigDefaults;
using game::services::RemoteConfigService;

namespace {

// Holds a parameter of value 0, whose default is 30, and one with text the defaults do not know.
// It has no "products", so that key still has to come from the defaults.
const char* const kRemote = R"({"remote_config":{"parameters":[
  {"id":1,"key":"interDelayAfterRewardInSeconds","value":0,"description":"","conditions":[]},
  {"id":2,"key":"bannerText","value":"hello","description":"","conditions":[]}],"conditions":[]},"experiments":[]})";

// The SDK and its experiments client on virtual time, started the way the bootstrap starts them.
struct Game {
    // The origin is set before the SDK's initialisation starts, and the loop then runs while the
    // local scope still holds that task. With no argument the defaults come from an empty object,
    // which gives a delay of 30.
    explicit Game(RemoteConfigDefaults d = ReadDefaults("{}")) : defaults(std::move(d)) {
        settings.remoteConfigOrigin = "https://config.test";
        engine::tasks::TaskScope scope;
        scope.Run(sdk.Initialize("token"));
        loop.RunSeconds(0.1);
    }
    // Nothing is loaded from the path here; it only names the parsed text, and error messages
    // carry it in front of the failing field, as the last test checks.
    static RemoteConfigDefaults ReadDefaults(const std::string& json) {
        return RemoteConfigDefaults::FromRecord(
            engine::data::Document::Parse(json, "config/remote_config_defaults.json").Root());
    }
    // Six virtual seconds are enough for the step to finish even when the request gets no answer.
    // The result is taken only from a completed task. A failed assertion returns from this
    // function alone, so the calling test would carry on.
    void Bootstrap() {
        engine::tasks::Task<void> task = service.Bootstrap();
        loop.RunSeconds(6);
        ASSERT_TRUE(task.IsCompleted());
        task.GetResult();
    }

    // Each member is built from ones declared above it, ending with the service, which takes the
    // client and the defaults. Moving one up would hand a constructor something not yet built.
    engine::loop::MainLoop loop;
    FakeWebClient web{loop};
    engine::loop::ManualWallClock clock;
    engine::storage::MemoryPreferences preferences;
    orvane_sdk::SdkSettings settings;
    engine::platform::DeviceInfo device;
    orvane_sdk::Storage storage{preferences};
    orvane_sdk::SdkRuntime runtime{loop, web, clock, settings};
    orvane_sdk::Orvane sdk{storage, runtime, device};
    engine::random::SeededRandom random{1};
    orvane_sdk::Prism prism{sdk, random};
    RemoteConfigDefaults defaults;
    RemoteConfigService service{prism, defaults};
};

}  // namespace

TEST(RemoteConfigService, WithoutNetworkOrCacheEveryValueComesFromTheDefaults) {
    Game game(Game::ReadDefaults(R"({"interDelayAfterRewardInSeconds": 30})"));
    // The two readers differ before the bootstrap: `GetValue` throws even for a key the defaults
    // know, while `GetLongValue` answers with the caller's fallback.
    EXPECT_THROW(game.service.GetValue("interDelayAfterRewardInSeconds"), std::logic_error);
    EXPECT_EQ(game.service.GetLongValue("interDelayAfterRewardInSeconds", 7), 7) << "before the bootstrap";
    // The reply has to be queued before the bootstrap sends its request; this one leaves the
    // request unanswered.
    game.web.EnqueueSilence();
    engine::log::Capture log;
    game.Bootstrap();
    // Ready means that the bootstrap is over, not that remote values arrived, so it is true here
    // beside a false `HasRemoteConfig`.
    EXPECT_TRUE(game.service.IsReady());
    EXPECT_FALSE(game.service.HasRemoteConfig());
    EXPECT_EQ(log.Count(engine::log::Level::Error), 2u) << "the fetch's failure, then the step's";
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Config cache is empty"));
    const orvane_sdk::ParameterVariant delay = game.service.GetValue("interDelayAfterRewardInSeconds");
    EXPECT_EQ(delay.Value(), "30") << "the default's text";
    EXPECT_EQ(delay.LongValue(), 30);
    // An unknown key reads as 0, the same as a real zero. Only `HasValue`, or the fallback given
    // to `GetLongValue`, tells them apart.
    EXPECT_EQ(game.service.GetValue("unknown").LongValue(), 0);
    EXPECT_FALSE(game.service.GetValue("unknown").HasValue());
    EXPECT_EQ(game.service.GetLongValue("interDelayAfterRewardInSeconds", 7), 30) << "what the ads read";
    EXPECT_EQ(game.service.GetLongValue("unknown", 7), 7);
}

TEST(RemoteConfigService, ARemoteKeyWinsEvenAtZeroAndOthersFallBack) {
    Game game;
    game.web.Enqueue(FakeWebClient::Ok(kRemote));
    game.Bootstrap();
    ASSERT_TRUE(game.service.HasRemoteConfig());
    // The presence of the key decides, not its value: the remote 0 beats the default 30.
    EXPECT_EQ(game.service.GetValue("interDelayAfterRewardInSeconds").LongValue(), 0);
    EXPECT_EQ(game.service.GetValue("bannerText").Value(), "hello");
    // Text that is no number reads as 0 instead of failing.
    EXPECT_EQ(game.service.GetValue("bannerText").LongValue(), 0);
    // A list among the defaults is handed out as its JSON text.
    EXPECT_EQ(game.service.GetValue("products").Value(), "[]") << "from the defaults";
    EXPECT_EQ(game.service.GetValue("missing").LongValue(), 0);
}

TEST(RemoteConfigService, ABrokenDocumentFailsActivationAndTheCacheIsKept) {
    Game game;
    const std::string broken = R"({"remote_config":{"parameters":[],"conditions":[]},"experiments":[
        {"id":1,"name":"","description":"","status":"running","new_users_only":false,"percentage":10,"variants":[],
         "segments":[],"performed_events":[]},
        {"id":2,"name":"","description":"","status":"running","new_users_only":false,"percentage":10,"variants":[],
         "segments":[],"performed_events":[]},
        {"id":3,"name":"","description":"","status":"paused"}]})";
    // A cache that itself holds a broken document (an older build accepted it): activation names it.
    game.preferences.SetString("@ORVANE_SDK/PRISM/FC", broken);
    // Stamped with the game's own clock, so the cached document has no age when the bootstrap
    // looks at it. No web reply is queued in this test.
    game.preferences.SetString("@ORVANE_SDK/PRISM/FT", std::to_string(game.clock.NowUnixMs()));
    engine::log::Capture log;
    game.Bootstrap();
    EXPECT_FALSE(game.service.HasRemoteConfig());
    // The path counts from zero, so the experiment with id 3 is number 2. The two valid ones
    // before it show that the message names the right entry.
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "/experiments/2/status"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "paused"));
    // One bad experiment rejects the whole document, and the value comes from the defaults.
    EXPECT_EQ(game.service.GetValue("interDelayAfterRewardInSeconds").LongValue(), 30);
    EXPECT_EQ(game.preferences.GetString("@ORVANE_SDK/PRISM/FC"), broken) << "the cache is kept";
}

TEST(RemoteConfigDefaults, TheShippedAssetAndAFieldThatFallsBack) {
    const RemoteConfigDefaults shipped =
        RemoteConfigDefaults::FromRecord(engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) /
                                                                          "config" / "remote_config_defaults.json",
                                                                      "config/remote_config_defaults.json")
                                             .Root());
    // The delay is fixed, while the list sizes are lower bounds, so adding products or offers to
    // the asset does not break the test.
    EXPECT_EQ(shipped.interDelayAfterRewardInSeconds, 30);
    EXPECT_GE(shipped.products.size(), 3u);
    ASSERT_GE(shipped.offers.size(), 3u);
    // Indexed by the numeric value of the offer type, so the array has to grow if the enum gets a
    // value above 2.
    bool types[3] = {false, false, false};
    int restorableNoAds = 0;
    for (const auto& o : shipped.offers) {
        types[static_cast<int>(o.type)] = true;
        for (const auto& f : o.features)
            restorableNoAds += f.type == game::services::FeatureType::NoAds && f.isRestorable ? 1 : 0;
    }
    EXPECT_TRUE(types[0] && types[1] && types[2]) << "every offer type";
    // Counted over the features of all offers together: a second restorable one, even in another
    // offer, would fail this.
    EXPECT_EQ(restorableNoAds, 1);

    engine::log::Capture log;
    // Each damaged part is handled at its own level. The text "soon" gives way to 30, the unknown
    // type "Gift" becomes `Product` while its offer stays, and the 5, not being an object, is
    // dropped, which leaves one offer out of two.
    const RemoteConfigDefaults bad = Game::ReadDefaults(
        R"({"interDelayAfterRewardInSeconds": "soon", "offers": [{"id": "x", "type": "Gift", "productId": "", "features": []}, 5]})");
    EXPECT_EQ(bad.interDelayAfterRewardInSeconds, 30);
    ASSERT_EQ(bad.offers.size(), 1u);
    EXPECT_EQ(bad.offers[0].type, game::services::OfferType::Product);
    EXPECT_TRUE(
        log.Contains(engine::log::Level::Error, "remote_config_defaults.json: /interDelayAfterRewardInSeconds"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "/offers/0/type"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "/offers/1"));
    // The absent list is reported too, although it appears nowhere in the JSON above.
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "/products"));
}
