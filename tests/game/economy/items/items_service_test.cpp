/*
 * Checks that items read from JSON pass on what they grant: a card item to the roster as unit
 * cards, a currency item to its balance. The first test wires real items to two fakes through the
 * container and reads the fakes afterwards. The second uses parsed items that were never wired,
 * and the third feeds the parser broken lists and looks for the field's path in the error. Parse
 * is the way in for each of them: text becomes a document, and the document's root becomes an
 * ItemsConfig.
 */
#include "game/economy/items/items_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/data_error.h"
#include "engine/data/document.h"
#include "engine/di/container.h"
#include "engine/log/log.h"
#include "game/economy/i_currency_service.h"
#include "game/economy/items/card_item.h"
#include "game/economy/items/currency_item.h"
#include "game/economy/items/items_service_installer.h"
#include "game/economy/roster/i_player_team_service.h"

namespace {

using game::economy::CardItem;
using game::economy::CurrencyItem;
using game::economy::ItemsConfig;
using game::economy::ItemsService;
using game::model::CurrencyType;

// The document is a temporary that is gone once the return expression is done, while the config
// goes on being used, so the config must keep nothing that points into the document.
ItemsConfig Parse(const std::string& text) {
    return ItemsConfig::FromRecord(engine::data::Document::Parse(text, "items_config.json").Root());
}

// The card's item id (card_Hero) differs from its unit id (Hero), so a grant that passed on the
// wrong one would show in the fake roster.
const std::string kItems = R"({"_items": [
  {"type": "CardItem", "_id": "card_Hero", "_icon": "art/icons/hero.svg", "_unitId": "Hero"},
  {"type": "CurrencyItem", "_id": "soft", "_icon": "art/icons/soft.svg", "_type": "Soft"}]})";

// Records what the items grant.
struct FakeRoster final : game::economy::IPlayerTeamService {
    // Id and amount of each grant in call order; filled only by the AddUnitCardsAmount overload
    // that takes an id.
    std::vector<std::pair<std::string, int>> cards;
    // Two getters below return a reference, so the empty list has to be a member that lives as
    // long as the fake.
    game::economy::UnitDataList none;
    const game::economy::UnitDataList& GetAllUnits() const override { return none; }
    const game::economy::UnitDataList& GetActiveUnits() const override { return none; }
    game::economy::UnitDataList GetNonActiveUnitsSorted() const override { return {}; }
    game::economy::UnitDataList GetAllUnitsSorted() const override { return {}; }
    game::economy::UnitDataPtr LevelUpUnit(const game::economy::UnitDataPtr& u, int) override { return u; }
    game::economy::UnitDataPtr LevelUpUnit(std::string_view, int) override { return nullptr; }
    game::economy::UnitDataPtr TierUpUnit(const game::economy::UnitDataPtr& u, int) override { return u; }
    game::economy::UnitDataPtr TierUpUnit(std::string_view, int) override { return nullptr; }
    game::economy::UnitDataPtr AddUnitCardsAmount(const game::economy::UnitDataPtr& u, int) override { return u; }
    // Answers null even though the grant is recorded. The first test still expects true from the
    // item, so a card item must not take this null for a failure.
    game::economy::UnitDataPtr AddUnitCardsAmount(std::string_view id, int amount) override {
        cards.emplace_back(std::string(id), amount);
        return nullptr;
    }
    game::economy::UnitDataPtr RemoveUnitCardsAmount(const game::economy::UnitDataPtr& u, int) override { return u; }
    game::economy::UnitDataPtr RemoveUnitCardsAmount(std::string_view, int) override { return nullptr; }
    void SetAutoTeam() override {}
    void ReplaceUnitInActiveTeam(const game::model::UnitData&, const game::model::UnitData&) override {}
};

struct FakeCurrencies final : game::economy::ICurrencyService {
    std::int32_t soft = 0;
    std::int32_t Hard() const override { return 0; }
    std::int32_t Soft() const override { return soft; }
    std::int32_t Energy() const override { return 0; }
    std::int32_t GetCurrency(CurrencyType t) const override { return t == CurrencyType::Soft ? soft : 0; }
    std::int32_t Set(CurrencyType, std::int32_t v) override { return soft = v; }
    // Counts soft currency alone: Add(Soft, 40) on 0 stores and returns 40, while another type
    // leaves the balance as it is and returns 0.
    std::int32_t Add(CurrencyType t, std::int32_t v) override { return t == CurrencyType::Soft ? soft += v : 0; }
    std::int32_t Reduce(CurrencyType, std::int32_t v) override { return soft -= v; }
    bool TryReduce(CurrencyType, std::int32_t) override { return false; }
    engine::signals::Callback<CurrencyType>& OnCurrencyValueChange() override { return changed; }
    engine::signals::Callback<CurrencyType> changed;
};

TEST(Items, TheInstallerGivesEveryItemItsServicesAndTheServiceGrantsById) {
    // The fakes are declared before the container, so they are destroyed after it and outlive the
    // references bound below.
    FakeRoster roster;
    FakeCurrencies currencies;
    engine::di::Container c("Main");
    // The container takes over the config through the unique_ptr, whereas the fakes stay with the
    // test, which reads them after the grants.
    c.BindInstance(std::make_unique<ItemsConfig>(Parse(kItems)));
    c.BindInstance<game::economy::IPlayerTeamService>(roster);
    c.BindInstance<game::economy::ICurrencyService>(currencies);
    game::economy::ItemsServiceInstaller::Install(c);
    c.Start();
    auto& items = c.Resolve<game::economy::IItemsService>();

    // No amount is passed, so one card is granted and the roster records {"Hero", 1}.
    EXPECT_TRUE(items.RecieveItem("card_Hero"));
    EXPECT_TRUE(items.GetItem("soft")->Receive(40));
    EXPECT_EQ(roster.cards, (std::vector<std::pair<std::string, int>>{{"Hero", 1}}));
    EXPECT_EQ(currencies.soft, 40);
    EXPECT_TRUE(items.GetItem<CardItem>("card_Hero"));
    // The typed lookup answers null when the id exists but belongs to another kind of item.
    EXPECT_EQ(items.GetItem<CurrencyItem>("card_Hero"), nullptr);
    EXPECT_EQ(items.GetItem<CurrencyItem>("soft")->Type(), CurrencyType::Soft);

    // An unknown id does not throw: the answer is false, and the warning quotes the id.
    engine::log::Capture log;
    EXPECT_FALSE(items.RecieveItem("chest"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "'chest'"));
}

TEST(Items, WithoutTheirServicesItemsGrantNothingAndStillAnswerTrue) {
    // These items come straight from the parser, so nothing has handed them a service. Receive
    // answers true all the same, which means a caller learns of the lost grant from the log and
    // not from the result.
    const ItemsConfig config = Parse(kItems);
    engine::log::Capture log;
    EXPECT_TRUE(config.GetItem("card_Hero")->Receive(2));
    EXPECT_TRUE(config.GetItem("soft")->Receive());
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "card_Hero"));
}

struct BrokenItems {
    const char* name;
    const char* items;  // the "_items" array
    // Part of the message, searched for anywhere in it.
    const char* error;
};

TEST(Items, ABrokenConfigurationNamesTheFieldAndTheProblem) {
    // Paths count from 0. In RepeatedId the second entry, index 1, gets the blame, even though its
    // currency differs from the first one's.
    const BrokenItems cases[] = {
        {"UnknownKind", R"([{"type": "Chest", "_id": "c", "_icon": "i"}])", "/_items/0/type: no kind of item"},
        {"EmptyId", R"([{"type": "CurrencyItem", "_id": "", "_icon": "i", "_type": "Soft"}])",
         "/_items/0/_id: an item needs an id"},
        {"RepeatedId",
         R"([{"type": "CurrencyItem", "_id": "a", "_icon": "i", "_type": "Soft"},
             {"type": "CurrencyItem", "_id": "a", "_icon": "i", "_type": "Hard"}])",
         "/_items/1/_id: another item already has the id \"a\""},
        {"CardWithoutUnit", R"([{"type": "CardItem", "_id": "c", "_icon": "i", "_unitId": ""}])",
         "/_items/0/_unitId: a card needs the id of its character"},
        {"UnknownCurrency", R"([{"type": "CurrencyItem", "_id": "g", "_icon": "i", "_type": "Gold"}])",
         "/_items/0/_type: no currency is called \"Gold\""},
        {"UnknownField", R"([{"type": "CurrencyItem", "_id": "g", "_icon": "i", "_type": "Soft", "_x": 1}])",
         "/_items/0/_x"},
    };
    for (const auto& c : cases) {
        try {
            Parse(std::string(R"({"_items": )") + c.items + "}");
            // Reached when Parse did not throw. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const engine::data::DataError& e) {
            // The handler takes DataError alone; an exception of an unrelated type leaves the loop
            // and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

}  // namespace
