#include "features/albums/packs/PackCounters.h"

#include <gtest/gtest.h>

#include <vector>

namespace zuviva {
namespace {

using Kind = CounterIndicationView::IndicationInfoType;

// Each count raises its own list and then the total's, and a badge of each kind reads the count it names and follows
// that count's list; a badge of no pack kind is not counted here.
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
        Kind kind;
        int number;
        CallbackList<int>* list;
    };
    for (const Case& c : {Case{Kind::NumberOfRegularPacks, 2, &counters.onRegularChanged},
                          Case{Kind::NumberOfJokerPacks, 3, &counters.onJokersChanged},
                          Case{Kind::NmberOfTotalPacks, 5, &counters.onTotalChanged}}) {
        int number = -1;
        EXPECT_EQ(counters.Count(c.kind, number), c.list) << static_cast<int>(c.kind);
        EXPECT_EQ(number, c.number) << static_cast<int>(c.kind);
    }
    int untouched = -1;
    EXPECT_EQ(counters.Count(Kind::Other, untouched), nullptr);
    EXPECT_EQ(untouched, -1);
}

} // namespace
} // namespace zuviva
