#include "features/albums/packs/PackCounters.h"

#include <gtest/gtest.h>

#include <vector>

namespace zuviva {
namespace {

// Each count raises its own list and then the total's, and a badge reads the count that its content names (spelled as
// the content spells it) and follows that count's list; any other name is not counted here.
TEST(PackCountersTest, EachCountRaisesItsListThenTheTotalAndBadgesReadTheCountTheyName) {
    PackCounters counters;
    std::vector<std::string> raised;
    counters.onRegularChanged += Callback<int>([&](int n) { raised.push_back("regular " + std::to_string(n)); });
    counters.onJokersChanged += Callback<int>([&](int n) { raised.push_back("jokers " + std::to_string(n)); });
    counters.onTotalChanged += Callback<int>([&](int n) { raised.push_back("total " + std::to_string(n)); });
    counters.SetRegular(2);
    counters.SetJokers(3);
    EXPECT_EQ(raised, (std::vector<std::string>{"regular 2", "total 2", "jokers 3", "total 5"}));

    struct Case {
        std::string_view name;
        int number;
        CallbackList<int>* list;
    };
    for (const Case& c : {Case{"NumberOfRegularPacks", 2, &counters.onRegularChanged},
                          Case{"NumberOfJokerPacks", 3, &counters.onJokersChanged},
                          Case{"NmberOfTotalPacks", 5, &counters.onTotalChanged}}) {
        int number = -1;
        EXPECT_EQ(counters.Count(c.name, number), c.list) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
    for (const std::string_view other : {"Other", "NumberOfTotalPacks", ""}) {
        int untouched = -1;
        EXPECT_EQ(counters.Count(other, untouched), nullptr) << other;
        EXPECT_EQ(untouched, -1) << other;
    }
}

} // namespace
} // namespace zuviva
