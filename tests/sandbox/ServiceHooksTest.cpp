/*
 * Exercises the registry that sandbox services share: objects are made and looked up by type, and
 * handlers are registered for claims, cheats, events, block places, commands and message codes.
 * The tests register small lambdas on the fixture's hooks and read the result back through
 * lookups. A key that is taken twice throws std::logic_error, while a block place without a writer
 * falls back to a default.
 */
#include "sandbox/ServiceHooks.h"

#include <gmock/gmock.h>

#include "tests/sandbox/FakeMatchHost.h"

namespace sandbox {
namespace {

class ServiceHooksTest : public testing::Test {
protected:
    // The order of these members matters: hooks is built from host, settings and host.lobby, so
    // both must come first.
    FakeMatchHost host;
    Settings settings;
    ServiceHooks hooks{host, settings, host.lobby};
};

struct Counter {
    int count = 0;
};

TEST_F(ServiceHooksTest, AServiceIsFoundByItsTypeAndTwoServicesTakeNothingTwice) {
    Counter& made = hooks.Make<Counter>();
    made.count = 3;
    EXPECT_EQ(hooks.Get<Counter>().count, 3);
    EXPECT_EQ(hooks.TryGet<Settings>(), nullptr);
    EXPECT_THROW(hooks.Get<Settings>(), std::out_of_range);
    EXPECT_THROW(hooks.Make<Counter>(), std::logic_error);

    // A second taker would silently steal the first one's claims, cheats, events, places or commands.
    const auto claim = [](Account&, const Item&) { return std::optional<Item>(); };
    hooks.PayClaims(1, claim);
    EXPECT_THROW(hooks.PayClaims(1, claim), std::logic_error);
    const auto cheat = [](Account&, int, const std::vector<std::int64_t>&) { return true; };
    // The two lists share only 11, so one number already taken is enough to refuse a registration
    // that also brings the new number 12.
    hooks.AddCheat({10, 11}, cheat);
    EXPECT_THROW(hooks.AddCheat({12, 11}, cheat), std::logic_error);
    const auto events = [](const Account&, int, const engine::Json&) { return engine::Json::Object(); };
    hooks.AnswerEvents({28}, events);
    EXPECT_THROW(hooks.AnswerEvents({28}, events), std::logic_error);
    const auto block = [](const BlockFor&) { return Item(7); };
    hooks.WriteBlock(BlockPlace::OpeningLast, block);
    EXPECT_THROW(hooks.WriteBlock(BlockPlace::OpeningLast, block), std::logic_error);
    hooks.AddCommand({.name = "points"});
    EXPECT_THROW(hooks.AddCommand({.name = "points"}), std::logic_error);
}

TEST_F(ServiceHooksTest, APlaceNobodyWritesHoldsWhatAServerWithoutTheFeatureSends) {
    hooks.WriteBlock(BlockPlace::OpeningLast, [](const BlockFor& whose) { return Item(whose.tableId); });
    EXPECT_EQ(hooks.Block(BlockPlace::OpeningLast, {.userId = 42, .tableId = 3}), Item(3));
    // Without a writer, the two return places yield the number 0 and the places below yield an
    // empty block.
    for (const BlockPlace number : {BlockPlace::ReturnTotal, BlockPlace::ReturnLast})
        EXPECT_EQ(hooks.Block(number, {.userId = 42}), Item(0));
    for (const BlockPlace block : {BlockPlace::RoundItem5, BlockPlace::RoundItem7, BlockPlace::ResultItem10,
                                   BlockPlace::ResultItem11, BlockPlace::ResultItem13})
        EXPECT_EQ(hooks.Block(block, {.userId = 42}), Item::Block());
}

TEST_F(ServiceHooksTest, AMessageReachesTheServiceWhoseTestTakesItsCode) {
    std::vector<std::string> handled;
    hooks.Answer([](const std::string& code) { return code.starts_with("D"); },
                 [&](Account&, const Message& message) { handled.push_back("service " + message.code); });
    hooks.AnswerGatedCheat("X8", [&](Account&, const Message& message) { handled.push_back("own " + message.code); });
    // B4 matches neither the test for a leading D nor the gated X8, so HandlerOf gives null and
    // the loop skips it.
    for (const std::string code : {"D1", "X8", "B4"})
        if (const auto* handler = hooks.HandlerOf(code))
            (*handler)(host.account, Message{code, {}});
    EXPECT_THAT(handled, testing::ElementsAre("service D1", "own X8"));
    EXPECT_TRUE(hooks.GatesOwnCheat("X8"));
    EXPECT_FALSE(hooks.GatesOwnCheat("X2"));
}

} // namespace
} // namespace sandbox
