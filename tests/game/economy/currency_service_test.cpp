/*
 * Exercises CurrencyService from first launch to relaunch over an in-memory store. Initialize
 * reads the "Currencies" record, fills gaps from the default values and takes starting energy from
 * the balance tables when a balance service is given. Each change tested here then saves the
 * record, calls the change callbacks and fires a signal with the new amount and the difference.
 * The tests seed the store before Initialize, and read w.fired and w.prefs afterwards to see what
 * was announced and written.
 */
#include "game/economy/currency_service.h"

#include <gtest/gtest.h>

#include <limits>

#include "economy_fixture.h"
#include "engine/log/log.h"
#include "engine/data/document.h"

namespace {

using game::economy::CurrenciesDefaultValues;
using game::economy::CurrencyService;
using game::model::CurrencyType;
using test_economy::EconomyWorld;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Energy 40 here against "Full_Energy" 50 in the tables shows which one a new player gets.
const CurrenciesDefaultValues kDefaults({{CurrencyType::Hard, 0}, {CurrencyType::Soft, 250}, {CurrencyType::Energy, 40}});

// The world is a fixture member while the service is a local of the test body, so the service is
// destroyed before the events, bus and tables it was built on.
class Currencies : public ::testing::Test {
protected:
    // Returns a service that has already loaded its balances. Seed w.prefs before calling this.
    // Without a balance the service gets a null pointer and energy falls back to kDefaults, 40
    // instead of 50.
    std::unique_ptr<CurrencyService> Start(bool withBalance = true) {
        auto s = std::make_unique<CurrencyService>(w.events, w.bus, kDefaults, withBalance ? &w.tables.service : nullptr);
        s->Initialize();
        return s;
    }
    EconomyWorld w;
};

TEST_F(Currencies, AFirstLaunchHasTheDefaultsAndFullEnergy) {
    auto s = Start();
    EXPECT_EQ(s->Hard(), 0);
    EXPECT_EQ(s->Soft(), 250);
    EXPECT_EQ(s->Energy(), 50);
    // Adding zero leaves the balances alone, so the text checked below shows the starting values
    // in the order Hard, Soft, Energy.
    s->Add(CurrencyType::Soft, 0);
    EXPECT_EQ(w.prefs.GetString("Currencies"), R"({"Hard":0,"Soft":250,"Energy":50})");
}

TEST_F(Currencies, WithoutABalanceServiceEnergyStartsAtItsDefault) { EXPECT_EQ(Start(false)->Energy(), 40); }

struct StoredCase {
    const char* name;
    const char* stored;
    std::int32_t hard, soft, energy;
    const char* written;  // after a save
    // True when the stored value cannot be read as balances and must be kept under
    // "Currencies.unreadable".
    bool backedUp;
};

class StoredCurrencies : public ::testing::TestWithParam<StoredCase> {};

// Loads one stored text, then saves, so a row covers both what is read and what the next write
// makes of it.
TEST_P(StoredCurrencies, Load) {
    const auto& c = GetParam();
    EconomyWorld w;
    w.prefs.SetString("Currencies", c.stored);
    engine::log::Capture log;
    CurrencyService s(w.events, w.bus, kDefaults, &w.tables.service);
    s.Initialize();
    EXPECT_EQ(s.Hard(), c.hard);
    EXPECT_EQ(s.Soft(), c.soft);
    EXPECT_EQ(s.Energy(), c.energy);
    EXPECT_EQ(w.prefs.HasKey("Currencies.unreadable"), c.backedUp);
    if (c.backedUp) {
        EXPECT_EQ(w.prefs.GetString("Currencies.unreadable"), c.stored);
        EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Currencies"));
    }
    // Members that were read keep their order and missing ones follow as Hard, Soft, Energy:
    // {"Soft":10} becomes Soft, Hard, Energy.
    s.Save();
    EXPECT_EQ(w.prefs.GetString("Currencies"), c.written);
}

// One bad balance rejects the whole record and brings back the starting values: 2.9 has a fraction
// and 3000000000 exceeds 2147483647, while 41.0 is whole and reads as 41. JSON null counts as no
// record, so it leaves no backup. The number "1" is accepted as a name for Soft, but the save
// writes the name.
INSTANTIATE_TEST_SUITE_P(
    Currencies, StoredCurrencies,
    ::testing::Values(
        StoredCase{"ByName", R"({"Soft":10})", 0, 10, 50, R"({"Soft":10,"Hard":0,"Energy":50})", false},
        StoredCase{"ByNumber", R"({"1":10})", 0, 10, 50, R"({"Soft":10,"Hard":0,"Energy":50})", false},
        StoredCase{"AllThree", R"({"Hard":3,"Soft":2,"Energy":1})", 3, 2, 1, R"({"Hard":3,"Soft":2,"Energy":1})", false},
        StoredCase{"NegativeKept", R"({"Energy":-2})", 0, 250, -2, R"({"Energy":-2,"Hard":0,"Soft":250})", false},
        StoredCase{"UnknownMemberDropped", R"({"Gems":5,"Soft":1})", 0, 1, 50, R"({"Soft":1,"Hard":0,"Energy":50})", false},
        StoredCase{"JsonNull", "null", 0, 250, 50, R"({"Hard":0,"Soft":250,"Energy":50})", false},
        StoredCase{"NotJson", "Soft=10", 0, 250, 50, R"({"Hard":0,"Soft":250,"Energy":50})", true},
        StoredCase{"NotAnObject", "[1,2]", 0, 250, 50, R"({"Hard":0,"Soft":250,"Energy":50})", true},
        StoredCase{"TextBalance", R"({"Soft":"ten"})", 0, 250, 50, R"({"Hard":0,"Soft":250,"Energy":50})", true},
        StoredCase{"BalanceBeyond32Bits", R"({"Soft":3000000000})", 0, 250, 50, R"({"Hard":0,"Soft":250,"Energy":50})",
                   true},
        StoredCase{"WholeRealBalance", R"({"Soft":41.0})", 0, 41, 50, R"({"Soft":41,"Hard":0,"Energy":50})", false},
        StoredCase{"FractionalBalance", R"({"Soft":2.9})", 0, 250, 50, R"({"Hard":0,"Soft":250,"Energy":50})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoredCurrencies, AValueThatIsNoTextIsKeptAsideInsteadOfTakenForANewPlayer) {
    EconomyWorld w;
    w.prefs.SetInt("Currencies", 12345);
    engine::log::Capture log;
    CurrencyService s(w.events, w.bus, kDefaults, &w.tables.service);
    s.Initialize();
    EXPECT_EQ(s.Soft(), 250);
    // Compared raw because the backup must keep the integer type as well as the value.
    EXPECT_EQ(w.prefs.Raw("Currencies.unreadable"), engine::storage::PrefValue(std::int64_t{12345}));
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Currencies (the stored value is the INTEGER 12345, not a text)"));
}

// TryReduce succeeds when the balance covers the amount exactly: 99 against 100 is refused with no
// save, callback or signal, and 100 against 100 leaves 0.
TEST_F(Currencies, TryReduceRefusesToOverdrawAndAnnouncesOnlyAChange) {
    auto s = Start();
    s->Set(CurrencyType::Soft, 99);
    w.fired.clear();
    const std::string stored = w.prefs.GetString("Currencies");
    std::vector<CurrencyType> callbacks;
    auto connection = s->OnCurrencyValueChange().Connect([&](CurrencyType t) {
        callbacks.push_back(t);
        EXPECT_TRUE(w.fired.empty());  // the callback list comes before the signal
    });

    EXPECT_FALSE(s->TryReduce(CurrencyType::Soft, 100));
    EXPECT_EQ(s->Soft(), 99);
    EXPECT_TRUE(w.fired.empty());
    EXPECT_TRUE(callbacks.empty());
    EXPECT_EQ(w.prefs.GetString("Currencies"), stored);

    s->Set(CurrencyType::Soft, 100);
    // Set has just notified both lists. They are emptied so that the checks below count TryReduce
    // alone, and because the callback expects w.fired to be empty when it runs.
    w.fired.clear();
    callbacks.clear();
    EXPECT_TRUE(s->TryReduce(CurrencyType::Soft, 100));
    EXPECT_EQ(s->Soft(), 0);
    ASSERT_EQ(w.fired.size(), 1u);
    EXPECT_EQ(w.fired[0].Type, CurrencyType::Soft);
    EXPECT_EQ(w.fired[0].Amount, 0);
    EXPECT_EQ(w.fired[0].Difference, -100);
    EXPECT_EQ(callbacks, std::vector<CurrencyType>{CurrencyType::Soft});
    EXPECT_EQ(w.prefs.GetString("Currencies"), R"({"Hard":0,"Soft":0,"Energy":50})");
}

// Unlike TryReduce, these may take a balance below zero: 3 - 5 = -2, then -2 + (-3) = -5.
TEST_F(Currencies, ReduceAndAddNeverRefuse) {
    auto s = Start();
    s->Set(CurrencyType::Energy, 3);
    EXPECT_EQ(s->Reduce(CurrencyType::Energy, 5), -2);
    EXPECT_EQ(s->Add(CurrencyType::Energy, -3), -5);
    EXPECT_EQ(w.fired.back().Difference, -3);
}

// Listeners hear of a Set even when the balance stays the same, so they must cope with a
// difference of 0.
TEST_F(Currencies, TheSameValueStillNotifies) {
    auto s = Start();
    s->Set(CurrencyType::Hard, 0);
    ASSERT_EQ(w.fired.size(), 1u);
    EXPECT_EQ(w.fired[0].Difference, 0);
    EXPECT_EQ(w.fired[0].Amount, 0);
}

// The difference reports the change that took place, not the one requested: from 10, adding kMax
// stops at kMax and reports kMax - 10.
TEST_F(Currencies, BalancesSaturateAndTheDifferenceIsExact) {
    auto s = Start();
    engine::log::Capture log;
    s->Set(CurrencyType::Soft, 10);
    EXPECT_EQ(s->Add(CurrencyType::Soft, kMax), kMax);
    EXPECT_EQ(w.fired.back().Difference, static_cast<std::int64_t>(kMax) - 10);

    s->Set(CurrencyType::Hard, kMin);
    EXPECT_EQ(s->Reduce(CurrencyType::Hard, 1), kMin);
    EXPECT_EQ(s->Set(CurrencyType::Hard, kMax), kMax);
    // From kMin to kMax is 2147483647 + 2147483648 = 4294967295, which does not fit in 32 bits, so
    // the difference has to be 64-bit.
    EXPECT_EQ(w.fired.back().Difference, 4294967295ll);

    s->Set(CurrencyType::Energy, 5);
    EXPECT_TRUE(s->TryReduce(CurrencyType::Energy, kMin));  // 5 + 2^31 stops at the limit
    EXPECT_EQ(s->Energy(), kMax);
    // Three operations above ran into a limit: the Add on Soft, the Reduce on Hard and the
    // TryReduce on Energy.
    EXPECT_GE(log.Count(engine::log::Level::Warning), 3u);
}

TEST_F(Currencies, ARelaunchRestoresTheBalances) {
    {
        auto s = Start();
        s->Set(CurrencyType::Soft, 1234);
        s->Reduce(CurrencyType::Energy, 7);
        // Quit has to run while s is still alive, because the registry writes what is registered
        // at that moment.
        w.Quit();
    }
    w.Launch();
    auto again = Start();
    EXPECT_EQ(again->Soft(), 1234);
    EXPECT_EQ(again->Energy(), 43);
    EXPECT_GE(w.prefs.SaveCount(), 1);
}

TEST(CurrenciesDefaultValues, AMissingEntryReadsAsZeroWithAWarning) {
    const auto defaults = CurrenciesDefaultValues::FromRecord(
        engine::data::Document::Parse(R"({"Soft":250,"Energy":50})", "game_config.json").Root());
    // Capturing starts after FromRecord, so the warning looked for is the one given when Hard is
    // read through Get.
    engine::log::Capture log;
    EXPECT_EQ(defaults.Get(CurrencyType::Soft), 250);
    EXPECT_EQ(defaults.Get(CurrencyType::Hard), 0);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "Hard"));
}

// Ties the test to the shipped game_config.json: changing a starting balance there means changing
// it here as well.
TEST(CurrenciesDefaultValues, TheShippedGameConfigHasTheStartingBalances) {
    const auto json = engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / "config/game_config.json");
    const auto defaults = CurrenciesDefaultValues::FromRecord(json.Root()["currenciesDefaultValues"]);
    EXPECT_EQ(defaults.Values(), (std::map<CurrencyType, std::int32_t>{
                                     {CurrencyType::Hard, 0}, {CurrencyType::Soft, 250}, {CurrencyType::Energy, 50}}));
}

}  // namespace
