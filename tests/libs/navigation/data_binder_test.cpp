/*
 * Tests a binder that joins a getter, a setter and a comparator. Construction reads the source and
 * sets it once without comparing; each UpdateBindingData call reads again and sets only if the
 * comparator, given the previous and the new value, returns true.
 */
#include "libs/navigation/data_binder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quillfern::navigation::DataBinder;

TEST(DataBinder, SetsAtOnceThenOnlyWhenTheComparatorSaysSo) {
    int source = 1;
    std::vector<int> seen;
    DataBinder<int> binder([&] { return source; }, [&](const int& v) { seen.push_back(v); },
                           [](const int& a, const int& b) { return a != b; });
    EXPECT_EQ(seen, std::vector<int>{1});
    binder.UpdateBindingData();
    source = 3;
    binder.UpdateBindingData();
    binder.UpdateBindingData();
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

// The getter returns a new number on each read, so only the comparator's answer holds the setter
// back.
TEST(DataBinder, AComparatorThatAlwaysSaysNoNeverSetsAfterTheFirstCall) {
    int source = 0;
    int calls = 0;
    DataBinder<int> binder([&] { return ++source; }, [&](const int&) { ++calls; },
                           [](const int&, const int&) { return false; });
    for (int i = 0; i < 5; ++i) binder.UpdateBindingData();
    EXPECT_EQ(calls, 1);
}

TEST(DataBinder, TheComparatorSeesThePreviousReadEvenWhenItRefused) {
    std::string source = "a";
    std::vector<std::pair<std::string, std::string>> compared;
    DataBinder<std::string> binder([&] { return source; }, [](const std::string&) {},
                                   [&](const std::string& prev, const std::string& next) {
                                       compared.emplace_back(prev, next);
                                       return false;
                                   });
    source = "b";
    binder.UpdateBindingData();
    source = "c";
    binder.UpdateBindingData();
    // The second pair starts with "b", not "a": the previous value is replaced at each read, even
    // when the comparator refused to set it.
    EXPECT_EQ(compared, (std::vector<std::pair<std::string, std::string>>{{"a", "b"}, {"b", "c"}}));
}
