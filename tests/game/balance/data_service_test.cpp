/*
 * Builds the service from in-memory sockets and checks which cells a tag query finds and in what
 * order. Construction reads the sockets one after another into a single list, and queries answer
 * in that list's order, so a single-cell query gives the earliest match. A randomised case
 * compares the answers with a plain scan of the same cells. Two further cases cover a socket that
 * throws and the asynchronous form inherited from the base.
 */
#include "game/balance/data_service.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "game/balance/base_data_service.h"

namespace {

using namespace game::balance;

class ListSocket final : public DataSocket<std::string> {
public:
    explicit ListSocket(std::vector<StringParameter> cells) : _cells(std::move(cells)) {}
    // Returns a copy, so the socket keeps its list and can be read again.
    std::vector<StringParameter> GetDatas() override { return _cells; }

private:
    std::vector<StringParameter> _cells;
};

DataSocketPtr<std::string> Socket(std::vector<StringParameter> cells) { return std::make_shared<ListSocket>(std::move(cells)); }

TEST(DataService, AnswersInListOrderAcrossSockets) {
    BaseDataService data({Socket({StringParameter("a", {"x", "y"}), StringParameter("b", {"y"})}),
                          Socket({StringParameter("c", {"y", "x", "z"})})});
    ASSERT_EQ(data.DataParameters().size(), 3u);
    EXPECT_EQ(data.GetParameterWithTag("y")->Value(), "a");
    // The order of tags in the query does not matter: "c" carries y before z and is the only cell
    // with both.
    EXPECT_EQ(data.GetParameterWithTags({"z", "y"})->Value(), "c");
    const std::vector<std::string> list{"x", "y"};
    const std::array<std::string_view, 2> array{"y", "x"};
    EXPECT_EQ(data.GetParametersWithTags(list).size(), 2u);
    // "a" and "c" have both tags and "b" lacks x, so index 1 is "c", from the second socket.
    EXPECT_EQ(data.GetParametersWithTags(std::span<const std::string_view>(array))[1]->Value(), "c");
    EXPECT_EQ(data.GetParameterWithTag("missing"), nullptr);
    EXPECT_TRUE(data.GetParametersWithTags({"x", "missing"}).empty());
    // An empty query matches every cell.
    EXPECT_EQ(data.GetParameterWithTags(std::span<const std::string>{})->Value(), "a");
    EXPECT_EQ(data.GetParametersWithTags(std::span<const std::string>{}).size(), 3u);
}

TEST(DataService, ACellRepeatingATagIsListedOnce) {
    BaseDataService data({Socket({StringParameter("a", {"k", "k"})})});
    EXPECT_EQ(data.GetParametersWithTag("k").size(), 1u);
}

// The index must answer exactly as a scan of the whole list would, first match included.
TEST(DataService, TheIndexAgreesWithAFullScan) {
    // The fixed seed gives the same cells on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    const std::array<std::string, 6> vocabulary{"a", "b", "c", "d", "e", "f"};
    std::vector<StringParameter> cells;
    for (int i = 0; i < 400; ++i) {
        std::vector<std::string> tags;
        for (int t = 0; t < 3; ++t) tags.push_back(vocabulary[rng() % vocabulary.size()]);
        cells.emplace_back(std::to_string(i), tags);
    }
    BaseDataService data({Socket(cells)});
    for (const auto& x : vocabulary)
        for (const auto& y : vocabulary) {
            // The pairs include x equal to y, so a query that repeats a tag is compared as well.
            const std::vector<std::string> query{x, y};
            std::vector<std::string> scan;
            for (const auto& c : cells)
                if (c.ContainTags(query)) scan.push_back(c.Value());
            std::vector<std::string> indexed;
            for (const auto* c : data.GetParametersWithTags(query)) indexed.push_back(c->Value());
            EXPECT_EQ(indexed, scan) << x << "," << y;
            const auto* first = data.GetParameterWithTags(query);
            // An empty string stands for "no match" on both sides; it cannot be mistaken for a
            // cell, as the values are the numbers 0 to 399.
            EXPECT_EQ(first ? first->Value() : "", scan.empty() ? "" : scan.front());
        }
}

TEST(DataService, ASocketFailureStopsConstruction) {
    class Failing final : public DataSocket<std::string> {
    public:
        std::vector<StringParameter> GetDatas() override { throw std::runtime_error("broken"); }
    };
    // The exception has to leave the constructor, so no service with a partial list comes into
    // being.
    EXPECT_THROW(BaseDataService({std::make_shared<Failing>()}), std::runtime_error);
}

TEST(DataSocket, TheBaseAsyncFormAnswersWithNoList) {
    class Empty final : public DataSocket<std::string> {
    public:
        std::vector<StringParameter> GetDatas() override { return {}; }
    };
    Empty socket;
    bool called = false;
    socket.GetDatasAsync([&](auto list) {
        called = true;
        EXPECT_FALSE(list.has_value());
    });
    // The expectation inside the callback proves nothing if the callback is never run, hence the
    // flag.
    EXPECT_TRUE(called);
}

}  // namespace
