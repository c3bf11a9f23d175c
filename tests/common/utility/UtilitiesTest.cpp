/*
 * Checks three small helpers on their edge cases: calling a list of subscribers when one throws,
 * rebuilding a dictionary from two parallel lists, and converting times and names.
 */
#include "common/utility/ActionUtilities.h"
#include "dormant/common/utility/GeneralUtilities.h"
#include "dormant/common/utility/SerializedDictionary.h"

#include "engine/log/Log.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(ActionUtilities, OneFailingSubscriberStopsNoOther) {
    std::vector<std::string> lines;
    engine::SetLogHook([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            lines.emplace_back(line);
    });
    std::vector<int> called;
    const std::vector<std::function<void(int)>> subscribers = {[&](int n) { called.push_back(n); },
                                                               [](int) { throw std::runtime_error("second failed"); },
                                                               [&](int n) { called.push_back(n * 10); }};
    EXPECT_NO_THROW(ActionUtilities::SafeInvoke(subscribers, 3));
    // The hook writes to a local list by reference, so it is taken out before that list goes away.
    engine::SetLogHook({});
    EXPECT_THAT(called, ElementsAre(3, 30));
    EXPECT_THAT(lines, ElementsAre(testing::HasSubstr("Exception when invoking Action. Exception: second failed")));
    // Calling an empty std::function directly would throw bad_function_call; SafeInvoke has to
    // pass over it.
    EXPECT_NO_THROW(ActionUtilities::SafeInvoke(std::function<void()>{}));
}

TEST(SerializedDictionary, StoresAsParallelLists) {
    SerializedDictionary<std::string, int> stored;
    stored.keyData = {"a", "b", "a"};
    stored.valueData = {1, 2, 3};
    // The later of two equal keys wins, so "a" ends as 3.
    stored.OnAfterDeserialize();
    EXPECT_THAT(stored, ElementsAre(Pair("a", 3), Pair("b", 2)));
    stored.valueData = {1, 2};
    stored.keyData = {"x", "y", "z"};
    stored.OnAfterDeserialize();
    // The key without a value is dropped, and the entries of the first load are gone too: two
    // entries, not four.
    EXPECT_EQ(stored.size(), 2u);
    stored.OnBeforeSerialize();
    EXPECT_THAT(stored.keyData, ElementsAre("x", "y"));
    EXPECT_THAT(stored.valueData, ElementsAre(1, 2));
}

TEST(GeneralUtilities, Converts) {
    EXPECT_EQ(GeneralUtilities::ToMilliseconds(1.2345f), 1234);
    // The fraction is cut off towards zero: 1234.5 gives 1234, and -1.5 gives -1, where rounding
    // down would give -2.
    EXPECT_EQ(GeneralUtilities::ToMilliseconds(-0.0015f), -1);
    EXPECT_TRUE(GeneralUtilities::IsEmptyOrWhiteSpace(" \t "));
    EXPECT_FALSE(GeneralUtilities::IsEmptyOrWhiteSpace(" a "));
    EXPECT_EQ(GeneralUtilities::ToTermFormat("DAILY_BONUS_WHEEL"), "DailyBonusWheel");
    // The empty part between the two underscores adds nothing.
    EXPECT_EQ(GeneralUtilities::ToTermFormat("A__B"), "AB");
    EXPECT_EQ(GeneralUtilities::ToTermFormat(""), "");
}

} // namespace
} // namespace zuviva
