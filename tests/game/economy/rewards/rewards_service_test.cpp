/*
 * Runs the rewards service in a RewardsWorld, on virtual time: the energy refill chain, what a
 * restart restores, the stored form of waiting rewards, and rewards built from table rows. A
 * typical test launches the world with an energy balance, changes a currency or fires a signal,
 * runs the clock on and looks at the balances, the waiting list and the recorded signals. Stored
 * text has to be in the preferences before Launch, since the services read it while starting. The
 * small tables give a full bar of 50 and a refill of 5 energy every 10 minutes.
 */
#include "game/economy/rewards/rewards_service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "engine/log/log.h"
#include "game/economy/rewards/award_time.h"
#include "rewards_world.h"
#include "support/temp_dir.h"

namespace {

using game::economy::ComplexReward;
using game::economy::CurrencyReward;
using game::economy::ItemReward;
using game::economy::RandomReward;
using game::economy::RewardsService;
using game::model::CurrencyType;
using test_rewards::kMinute;
using test_rewards::RewardsWorld;

// The refill is recognised by this id, both in the waiting list and through GetTimer, so a stored
// entry has to carry it to be caught up as a refill.
const std::string kRefillId = "Deferred Currency Reward: Energy";

// One stored "Deffered Rewards" entry.
nlohmann::json Entry(const char* kind, nlohmann::json value) {
    // The value is JSON text inside a JSON string, so a reader has to parse twice, as the storage
    // test does with stored[1].
    return nlohmann::json{{"Key", kind}, {"Value", value.dump()}};
}
nlohmann::json Refill(std::int64_t due, int amount = 5) {
    // The amount is stored as text too: 5 becomes "5".
    return Entry("CurrencyReward", {{"Id", kRefillId},
                                    {"AwardTime", game::economy::FormatAwardTime(due)},
                                    {"AwardAmount", std::to_string(amount)},
                                    {"Type", "Energy"}});
}

// ---- the refill chain (shipped-like 50 / 5 / 10) ----

TEST(RefillChain, SpendingBelowFullWaitsOneRefillThatFillsTheBarAgain) {
    // At 50 the bar is full and nothing waits. Spending 5 twice leaves 40 and a single refill;
    // after ten minutes that gives 45 and the next one starts, and after ten more the bar is at 50
    // and the chain ends.
    RewardsWorld w;
    w.Launch(50);
    EXPECT_TRUE(w.rewards->DeferredRewards().empty());

    w.currencies->Reduce(CurrencyType::Energy, 5);
    ASSERT_EQ(w.rewards->DeferredRewards().size(), 1u);
    const auto refill = std::dynamic_pointer_cast<CurrencyReward>(w.rewards->DeferredRewards()[0]);
    ASSERT_TRUE(refill);
    EXPECT_EQ(refill->Id(), kRefillId);
    EXPECT_EQ(refill->AwardAmount(), 5);
    EXPECT_EQ(refill->AwardTime(), w.Now() + 10 * kMinute);
    EXPECT_EQ(w.rewards->GetTimer(kRefillId), w.rewards->GetTimer(*refill));
    EXPECT_EQ(w.registered.size(), 1u);

    // Spending again while a refill waits must not add a second one, or the bar would fill at
    // twice the rate.
    w.currencies->Reduce(CurrencyType::Energy, 5);
    EXPECT_EQ(w.rewards->DeferredRewards().size(), 1u);

    // The extra second takes the clock past the due time, so the check does not depend on the
    // exact frame in which the timer ends.
    w.Run(10 * kMinute + 1000);
    EXPECT_EQ(w.Energy(), 45);
    ASSERT_EQ(w.rewards->DeferredRewards().size(), 1u);  // still below full: the next one waits
    // The next refill is a new reward object, not the granted one with a later time.
    EXPECT_NE(w.rewards->DeferredRewards()[0], refill);
    w.Run(10 * kMinute + 1000);
    EXPECT_EQ(w.Energy(), 50);
    EXPECT_TRUE(w.rewards->DeferredRewards().empty());
    EXPECT_EQ(w.rewards->GetTimer(kRefillId), nullptr);
    EXPECT_EQ(w.received.size(), 2u);
}

TEST(RefillChain, ReachingFullJustBeforeTheEndRevokesTheRefillAndItIsNeverGranted) {
    RewardsWorld w;
    w.Launch(45);  // the load starts the chain
    ASSERT_EQ(w.rewards->DeferredRewards().size(), 1u);
    const auto timer = w.rewards->GetTimer(kRefillId);
    int stops = 0;
    timer->OnTimerStopCallback().Add([&](game::common::ITimer&) { ++stops; });

    // Half a second before the end, inside the timer's last wait.
    w.Run(10 * kMinute - 500);
    // 45 + 5 fills the bar without the refill, so the waiting one is withdrawn at once. The five
    // minutes that follow run past its old due time; were it still granted, energy would end at
    // 55.
    w.currencies->Add(CurrencyType::Energy, 5);
    EXPECT_TRUE(w.rewards->DeferredRewards().empty());
    w.Run(5 * kMinute);
    EXPECT_EQ(w.Energy(), 50);
    EXPECT_TRUE(w.received.empty());
    EXPECT_EQ(stops, 2);  // at the stop, and when the loop saw it
}

TEST(RefillChain, AWaitingRewardOfTheSameKindDoesNotHideTheRefill) {
    RewardsWorld w;
    w.Launch(50);
    // The gift is a currency reward like the refill, but it has another id and is due after 3
    // minutes, not 10. If waiting rewards were matched by kind, the gift would pass for the refill
    // and none would be started.
    auto gift = w.rewards->CreateCurrencyReward("gift", w.Now() + 3 * kMinute, CurrencyType::Soft, 7);
    w.rewards->ReceiveReward(gift);
    w.currencies->Reduce(CurrencyType::Energy, 5);
    ASSERT_EQ(w.rewards->DeferredRewards().size(), 2u);
    EXPECT_NE(w.rewards->GetTimer(*gift), w.rewards->GetTimer(kRefillId));
    w.Run(4 * kMinute);
    EXPECT_EQ(w.currencies->Soft(), 7);
    ASSERT_EQ(w.rewards->DeferredRewards().size(), 1u);
    EXPECT_EQ(w.rewards->DeferredRewards()[0]->Id(), kRefillId);
    // Asked with a reward that no longer waits, GetTimer throws; asked with an id that does not
    // wait, it answers null.
    EXPECT_THROW(w.rewards->GetTimer(*gift), std::out_of_range);
}

// Refill_Energy or Refill_ETime at 0 or less: nothing is scheduled, the cell is logged once.
TEST(RefillChain, ARefillOfZeroMinutesOrZeroEnergySchedulesNothing) {
    for (const char* cells : {"50,5,0", "50,0,10", "50,-5,10"}) {
        // Made anew for each variant and declared before the world, so the copied tables outlive
        // the services that use them.
        test_support::TempDir dir;
        for (const auto& name : test_balance::SevenTables())
            std::filesystem::copy_file(test_balance::kTablesFixtures / "small" / (name + ".csv"), dir / (name + ".csv"));
        std::string difficulty = test_support::ReadFile(dir / "Difficulty.csv");
        // 7 is the length of "50,5,10". If the fixture no longer has that text, find gives npos
        // and replace throws, so the test cannot go on with unchanged cells.
        difficulty.replace(difficulty.find("50,5,10"), 7, cells);
        test_support::WriteFile(dir / "Difficulty.csv", difficulty);

        engine::log::Capture log;
        RewardsWorld w(dir.Path());
        w.Launch(30);
        // 30 - 5 = 25, and half an hour later it must still be 25. The bar is below full both at
        // the load and after the spend, yet a single log line is expected.
        w.currencies->Reduce(CurrencyType::Energy, 5);
        w.Run(30 * kMinute);
        EXPECT_TRUE(w.rewards->DeferredRewards().empty()) << cells;
        EXPECT_EQ(w.Energy(), 25) << cells;
        int lines = 0;
        for (const auto& line : log.Lines()) lines += line.text.find("Refill_ETime") != std::string::npos;
        EXPECT_EQ(lines, 1) << cells;
    }
}

// ---- restoring a refill after the game was closed ----

struct CatchUpCase {
    const char* name;
    std::int64_t dueFromNowMs;  // negative: in the past
    int energyAfterStart;
    bool refillWaits;
    std::int64_t dueAtMostMs;  // from now, when one waits
};

class RefillCatchUp : public ::testing::TestWithParam<CatchUpCase> {};

// An overdue refill is granted once per whole interval since its due time, at least once and at
// most 50 / 5 = 10 times. 47 minutes give 4, so 10 + 4 * 5 = 30; one minute gives 1, so 15; 200
// minutes would give 20, cut to 10, so 10 + 50 = 60. The cap does not look at the balance, which
// is why 60 can pass the full 50.
TEST_P(RefillCatchUp, GrantsOnceperIntervalUpToAFullBarAndNeverWaitsBeyondOneInterval) {
    const auto& c = GetParam();
    RewardsWorld w;
    w.prefs.SetString(RewardsService::kKey, nlohmann::json::array({Refill(w.Now() + c.dueFromNowMs)}).dump());
    w.Launch(10);
    EXPECT_EQ(w.Energy(), c.energyAfterStart);
    ASSERT_EQ(w.rewards->DeferredRewards().size(), c.refillWaits ? 1u : 0u);
    if (c.refillWaits) {
        const auto due = w.rewards->DeferredRewards()[0]->AwardTime();
        EXPECT_LE(due, w.Now() + c.dueAtMostMs);
        EXPECT_GT(due, w.Now());
    } else {
        // With the bar full the stored list is emptied as well, so another launch finds nothing to
        // grant a second time.
        EXPECT_EQ(w.Stored(), "[]");
    }
}

// A due time 4 minutes ahead is kept, while one a day ahead, as after the clock was set back, is
// brought down to at most one interval. The lambda turns each case's name into part of the test's
// name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RefillCatchUp,
    ::testing::Values(CatchUpCase{"FortySevenMinutesGiveFour", -47 * kMinute, 30, true, 10 * kMinute},
                      CatchUpCase{"TwentyRefillsAreCappedAtTen", -200 * kMinute, 60, false, 0},
                      CatchUpCase{"ThirtyDays", -30LL * 24 * 60 * kMinute, 60, false, 0},
                      CatchUpCase{"OneMinuteGivesOne", -1 * kMinute, 15, true, 10 * kMinute},
                      CatchUpCase{"DueLaterWaitsAsStored", 4 * kMinute, 10, true, 4 * kMinute},
                      CatchUpCase{"ClockSetBackADay", 24 * 60 * kMinute, 10, true, 10 * kMinute}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RefillCatchUpOnce, AClockSetBackGrantsTheRefillOnceAtTheNewDueTime) {
    RewardsWorld w;
    w.prefs.SetString(RewardsService::kKey, nlohmann::json::array({Refill(w.Now() + 24 * 60 * kMinute)}).dump());
    w.Launch(40);
    // With the stored time kept, the refill would be a day away. Here 40 + 5 = 45 after one
    // interval shows a single grant, and the next refill is again at most ten minutes off.
    w.Run(10 * kMinute + 1000);
    EXPECT_EQ(w.Energy(), 45);
    ASSERT_EQ(w.rewards->DeferredRewards().size(), 1u);
    EXPECT_LE(w.rewards->DeferredRewards()[0]->AwardTime(), w.Now() + 10 * kMinute);
}

TEST(RefillCatchUpOnce, OnlyTheRefillIsMultipliedOtherPastCurrencyRewardsAreGrantedOnce) {
    RewardsWorld w;
    // Overdue by 300 minutes, which would be 30 intervals for a refill, yet it grants its 5 once.
    // Energy starts at 50 so that no refill joins in.
    auto bonus = Entry("CurrencyReward", {{"Id", "Deferred Currency Reward: Soft"},
                                          {"AwardTime", game::economy::FormatAwardTime(w.Now() - 300 * kMinute)},
                                          {"AwardAmount", "5"},
                                          {"Type", "Soft"}});
    w.prefs.SetString(RewardsService::kKey, nlohmann::json::array({bonus}).dump());
    w.Launch(50);
    EXPECT_EQ(w.currencies->Soft(), 5);
}

TEST(RefillCatchUpOnce, EnergyBelowFullWithNothingStoredStartsTheChainAtLoad) {
    RewardsWorld w;
    // Nothing is spent here; a balance of 20 found at load is enough to start a refill.
    w.Launch(20);
    ASSERT_EQ(w.rewards->DeferredRewards().size(), 1u);
    EXPECT_EQ(w.rewards->DeferredRewards()[0]->Id(), kRefillId);
}

// ---- storage ----

TEST(RewardsStorage, WaitingRewardsRoundTripAndABadEntryIsSkipped) {
    RewardsWorld w;
    // 45 is below full, so a refill waits as well and is stored first, ahead of the item reward.
    w.Launch(45);
    w.rewards->ReceiveReward(w.rewards->CreateItemReward("later", w.Now() + 90 * kMinute, "card_Mage", 2, 2));
    const auto stored = nlohmann::json::parse(w.Stored());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]["Key"], "CurrencyReward");
    EXPECT_EQ(stored[1]["Key"], "ItemReward");
    const auto item = nlohmann::json::parse(stored[1]["Value"].get<std::string>());
    EXPECT_EQ(item["ItemId"], "card_Mage");
    EXPECT_EQ(item["AwardAmount"], "2");
    EXPECT_EQ(game::economy::ParseAwardTime(item["AwardTime"].get<std::string>()), w.Now() + 90 * kMinute);

    auto edited = stored;
    // Four unusable entries go in around the two good ones: broken JSON between them, then a time
    // in another format, a bare number and a bundle with no rewards. Each has to be dropped by
    // itself, with the good entries keeping their order.
    edited.insert(edited.begin() + 1, nlohmann::json{{"Key", "CurrencyReward"}, {"Value", "{not json"}});
    edited.push_back(Entry("ItemReward", {{"Id", "x"}, {"AwardTime", "1.6.2026 12:00"}, {"AwardAmount", "1"}}));
    edited.push_back(nlohmann::json(42));
    edited.push_back(Entry("ComplexReward", {{"Id", "bundle"},
                                             {"AwardTime", game::economy::FormatAwardTime(w.Now())},
                                             {"AwardAmount", "0"},
                                             {"Rewards", "[]"}}));
    // Closed before the text is replaced, so the first launch's services are gone when the edited
    // list goes in.
    w.Quit();
    w.prefs.SetString(RewardsService::kKey, edited.dump());
    engine::log::Capture log;
    w.Launch();
    ASSERT_EQ(w.rewards->DeferredRewards().size(), 2u);
    EXPECT_EQ(w.rewards->DeferredRewards()[0]->Id(), kRefillId);
    EXPECT_EQ(w.rewards->DeferredRewards()[1]->Id(), "later");
    // Setting the text aside is for a value that is no list at all; single bad entries leave no
    // such copy.
    EXPECT_FALSE(w.prefs.HasKey(std::string(RewardsService::kKey) + ".unreadable"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "unreadable \"AwardTime\""));
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "cannot be rebuilt"));
    // No time passes between the two launches, so the refill is not yet due and the list equals
    // the first one again, with the bad entries gone.
    EXPECT_EQ(nlohmann::json::parse(w.Stored()), stored);
    w.Run(91 * kMinute);
    EXPECT_EQ(w.roster->FindUnit("Mage")->CardsCount(), 2);
}

TEST(RewardsStorage, TextThatIsNoListIsKeptAsideAndNothingWaits) {
    RewardsWorld w;
    // Valid JSON, but an object where a list is needed. The text is kept unchanged under the same
    // key with ".unreadable" added.
    w.prefs.SetString(RewardsService::kKey, R"({"Key": 1})");
    w.Launch(50);
    EXPECT_EQ(w.prefs.GetString(std::string(RewardsService::kKey) + ".unreadable"), R"({"Key": 1})");
    EXPECT_TRUE(w.rewards->DeferredRewards().empty());
}

struct AwardTimeCase {
    const char* text;
    // Empty where the text must be refused.
    std::optional<std::int64_t> unixMs;
};

TEST(AwardTime, ReadsTheInstantWhateverTheOffset) {
    // The first three name one instant: 12:00 at +02:00 and 05:30 at -04:30 are both 10:00 UTC. A
    // time without an offset names no instant and is refused, and so is text left over after the
    // offset.
    const AwardTimeCase cases[] = {
        {"2025-06-01T12:00:00+02:00", 1'748'772'000'000},
        {"2025-06-01T10:00:00Z", 1'748'772'000'000},
        {"2025-06-01T05:30:00-04:30", 1'748'772'000'000},
        {"2025-06-01T10:00:00.250+00:00", 1'748'772'000'250},
        {"1969-12-31T23:59:59Z", -1000},
        {"2025-06-01T12:00:00", std::nullopt},
        {"01.06.2025 12:00:00", std::nullopt},
        {"2025-13-01T12:00:00Z", std::nullopt},
        {"2025-06-01T12:00:00+02:00x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(game::economy::ParseAwardTime(c.text), c.unixMs) << c.text;
    // Formatting must keep milliseconds and times before 1970: both the 123 ms and the -1000 have
    // to come back unchanged.
    for (std::int64_t ms : {std::int64_t{1'748'772'000'000}, std::int64_t{1'748'772'000'123}, std::int64_t{-1000}})
        EXPECT_EQ(game::economy::ParseAwardTime(game::economy::FormatAwardTime(ms)), ms);
}

// ---- building from the table, draws and the boss reward ----

TEST(RewardDraws, AnItemRowDrawsBelowItsMaxAndAtLeastOne) {
    RewardsWorld w;
    w.Launch(50);
    struct Case {
        int min, max;
        std::set<int> possible;
    };
    // Max is exclusive, so 1..3 gives 1 or 2. Where that leaves nothing to draw from, min itself
    // is used (3..3 gives 3, 5..2 gives 5), and a result of 0 is raised to 1 (0..1 and 0..0).
    for (const Case& c : {Case{1, 3, {1, 2}}, Case{3, 3, {3}}, Case{0, 1, {1}}, Case{0, 0, {1}}, Case{5, 2, {5}}}) {
        std::set<int> seen;
        // 200 draws are ample for both values of 1..3 to turn up, and the world's fixed seed keeps
        // the outcome the same from run to run.
        for (int i = 0; i < 200; ++i) seen.insert(w.rewards->CreateItemReward("r", 0, "soft", c.min, c.max)->AwardAmount());
        EXPECT_EQ(seen, c.possible) << c.min << ".." << c.max;
    }
}

TEST(RewardDraws, ASeedNamesTheDraws) {
    // Each call builds a new world whose generator starts from the same seed, so two calls must
    // give equal lists. Every pick adds two numbers: 1 or 0 for Hero or not, then the amount.
    auto draws = [] {
        RewardsWorld w;
        w.Launch(50);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) {
            auto pick = std::dynamic_pointer_cast<RandomReward>(w.rewards->ConstructReward("x", "R_Card"));
            out.push_back(std::dynamic_pointer_cast<ItemReward>(pick->SelectedReward())->ItemId() == "card_Hero");
            out.push_back(pick->AwardAmount());
        }
        return out;
    };
    const auto first = draws();
    EXPECT_EQ(first, draws());
    // Asks for at least one 1, from a Hero pick or an amount of 1, so two equal lists that never
    // held one do not pass.
    EXPECT_NE(std::count(first.begin(), first.end(), 1), 0);
}

TEST(BossReward, TheLevelsBundleIsGrantedAndFoundByTheVictoryScreen) {
    RewardsWorld w;
    w.Launch(50);
    // Level 0 names R_0, a bundle of R_Coins and R_Card: 100 soft currency and one card picked at
    // random.
    w.bus.Fire(Signals::BossDefeatedSignal{0});
    auto bundle = w.rewards->GetLastReceivedRewardWithId<ComplexReward>("Boss Reward: 0", false);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Id(), "Boss Reward: 0");
    ASSERT_EQ(bundle->Rewards().size(), 2u);
    // The pick inside the bundle carries the bundle's id as well, so the id alone does not tell
    // the two apart.
    EXPECT_EQ(bundle->Rewards()[1]->Id(), "Boss Reward: 0");
    EXPECT_EQ(w.currencies->Soft(), 100);
    const auto pick = std::dynamic_pointer_cast<RandomReward>(bundle->Rewards()[1]);
    ASSERT_TRUE(pick && pick->SelectedReward());
    const auto card = std::dynamic_pointer_cast<ItemReward>(pick->SelectedReward());
    // Cuts off "card_", five characters: "card_Mage" becomes "Mage".
    const std::string unit = card->ItemId().substr(5);
    ASSERT_TRUE(w.roster->FindUnit(unit));  // Mage was not owned: the card brings it in
    EXPECT_EQ(w.roster->FindUnit(unit)->CardsCount(), card->AwardAmount());
    EXPECT_EQ(w.rewards->GetLastReceivedReward(), bundle);
    EXPECT_EQ(w.rewards->GetLastReceivedRewardWithType<ComplexReward>(*bundle), bundle);
    // With true as the second argument, the query for a RandomReward answers null although the
    // nested pick has this id.
    EXPECT_EQ(w.rewards->GetLastReceivedRewardWithId<RandomReward>("Boss Reward: 0", true), nullptr);
    EXPECT_EQ(w.rewards->GetLastReceivedRewardWithId("Boss Reward: 1", false), nullptr);
}

TEST(BossReward, ALevelWithoutAUsableRewardLogsAndGrantsNothing) {
    RewardsWorld w;
    w.Launch(50);
    engine::log::Capture log;
    w.bus.Fire(Signals::BossDefeatedSignal{1});  // the level's "Reward" cell is empty
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Level 1"));
    EXPECT_TRUE(w.received.empty());
    // R_Loop lists itself as a component and R_None has no row. Both give null in place of a
    // reward, and building the loop has to end with a logged error instead of recursing without
    // end.
    EXPECT_EQ(w.rewards->ConstructReward("x", "R_Loop"), nullptr);
    EXPECT_EQ(w.rewards->ConstructReward("x", "R_None"), nullptr);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "'R_Loop' contains itself"));
}

TEST(BossReward, ACurrencyRowTakesItsCurrencyFromItsFirstComponent) {
    RewardsWorld w;
    w.Launch(50);
    // The component "Soft" is read as the name of a currency here, not as an item id. Min and max
    // are both 30, so the amount is fixed, and the reward is due at once: the balance changes
    // without running the clock.
    auto reward = std::dynamic_pointer_cast<CurrencyReward>(w.rewards->ConstructReward("x", "R_Soft"));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Type(), CurrencyType::Soft);
    EXPECT_EQ(reward->AwardAmount(), 30);
    w.rewards->ReceiveReward(reward);
    EXPECT_EQ(w.currencies->Soft(), 30);
}

TEST(BossReward, AnUnknownItemGrantsNothingButCountsAsGranted) {
    RewardsWorld w;
    w.Launch(50);
    // An id that no item has still ends in a received signal, and nothing stays waiting, so the
    // reward is not tried again later.
    w.rewards->ReceiveReward(w.rewards->CreateItemReward("x", w.Now(), "no_such_item", 1, 1));
    EXPECT_EQ(w.received.size(), 1u);
    EXPECT_TRUE(w.rewards->DeferredRewards().empty());
}

TEST(RewardKinds, KindEqualityServesTheQueries) {
    RewardsWorld w;
    w.Launch(50);
    // Kind means the class of the reward: Soft and Hard are both CurrencyReward and count as the
    // same, while an item reward does not, even one that grants soft currency.
    auto a = w.rewards->CreateCurrencyReward("a", 0, CurrencyType::Soft, 1);
    auto b = w.rewards->CreateCurrencyReward("b", 0, CurrencyType::Hard, 1);
    auto c = w.rewards->CreateItemReward("c", 0, "soft");
    EXPECT_TRUE(a->SameKind(*b));
    EXPECT_FALSE(a->SameKind(*c));
    // Made without min and max, the reward has amount 0; the rise to at least 1 applies when a
    // range is given.
    EXPECT_EQ(c->AwardAmount(), 0);
    w.rewards->ReceiveReward(a);
    w.rewards->ReceiveReward(c);
    // b was never received and just tells the query which kind to look for. c came later but is an
    // item reward, so it is passed over and a is the answer.
    EXPECT_EQ(w.rewards->GetLastReceivedRewardWithType<CurrencyReward>(*b), a);
    ASSERT_TRUE(w.rewards->GetRewardViewTemplate(*c));
    EXPECT_EQ(*w.rewards->GetRewardViewTemplate(*c), "templates/item_reward_view.json");
    // Null must be accepted. No check follows, because getting past the call is the test.
    w.rewards->RevokeReward(nullptr);
}

}  // namespace
