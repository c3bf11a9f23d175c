/*
 * Parses fault rules written as key, kind, optional delay and optional count, and compares either
 * the parts of the rule or the reason for refusing it.
 */
#include "sandbox/Fault.h"

#include <gmock/gmock.h>

namespace sandbox {
namespace {

using namespace std::chrono_literals;

TEST(SandboxFaultTest, ReadsOneGrammarWithTheDelayInSecondsUnlessMarkedMs) {
    struct Case {
        std::string text;
        std::string key;
        Fault::Kind kind;
        std::chrono::milliseconds delay;
        int times;
    };
    // A bare delay is in seconds, so 1.5 gives 1500 ms, and a missing count is kept as -1. Only a
    // delay has a time field: in "purchase:refuse:2" the 2 is already the count.
    const Case cases[] = {
        {"purchase:delay:20:1", "purchase", Fault::Kind::Delay, 20s, 1},
        {"B2:delay:1.5", "B2", Fault::Kind::Delay, 1500ms, -1},
        {"B2:delay:2s:3", "B2", Fault::Kind::Delay, 2s, 3},
        {"B2:delay:1500ms", "B2", Fault::Kind::Delay, 1500ms, -1},
        {"purchase:refuse:2", "purchase", Fault::Kind::Refuse, 0ms, 2},
        {"*:cut", "*", Fault::Kind::Cut, 0ms, -1},
        {"ims/cashier/z3.png:garble:1", "ims/cashier/z3.png", Fault::Kind::Garble, 0ms, 1},
    };
    for (const auto& [text, key, kind, delay, times] : cases) {
        const auto rule = ParseFault(text);
        // The message after << is evaluated only when the assertion fails, so error() is not
        // called on a rule that was read.
        ASSERT_TRUE(rule) << text << ": " << rule.error();
        EXPECT_EQ(rule->key, key) << text;
        EXPECT_EQ(rule->fault.kind, kind) << text;
        EXPECT_EQ(rule->fault.delay, delay) << text;
        EXPECT_EQ(rule->fault.times, times) << text;
    }
    // The console splits on spaces and means the same.
    const auto typed = ParseFault(std::vector<std::string>{"B2", "delay", "250ms", "1"});
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->fault.delay, 250ms);
    EXPECT_EQ(typed->fault.times, 1);
}

TEST(SandboxFaultTest, RefusesWhatItCannotReadAndSaysWhy) {
    // Zero is no valid count, and in "purchase:refuse:20:1" the 20 is taken as the count, which
    // leaves the 1 as surplus.
    const std::pair<std::string, std::string> cases[] = {
        {"purchase", "KEY:KIND"},
        {":refuse", "KEY:KIND"},
        {"purchase:explode", "explode"},
        {"purchase:delay", "seconds"},
        {"purchase:delay:soon", "seconds"},
        {"purchase:delay:-1", "seconds"},
        {"purchase:delay:5min", "seconds"},
        {"purchase:refuse:0", "TIMES"},
        {"purchase:refuse:20:1", "nothing after TIMES"},
    };
    for (const auto& [text, why] : cases) {
        const auto rule = ParseFault(text);
        ASSERT_FALSE(rule) << text;
        EXPECT_THAT(rule.error(), ::testing::HasSubstr(why)) << text;
    }
}

} // namespace
} // namespace sandbox
