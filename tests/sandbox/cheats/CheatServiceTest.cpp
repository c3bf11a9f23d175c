/*
 * Checks the two cheat messages: X1 changes one detail of the sender's account, and X2 either sets
 * the level or passes its number and arguments to a handler registered in ServiceHooks. The
 * fixture turns the cheat setting on, sends messages straight to the service and reads the reply
 * from the fake host. Account changes are checked on the host's own account, which the tests use
 * by reference.
 */
#include "sandbox/cheats/CheatService.h"

#include <gtest/gtest.h>

#include "sandbox/ServiceHooks.h"
#include "sandbox/economy/Progression.h"
#include "tests/sandbox/FakeMatchHost.h"

namespace sandbox {
namespace {

class CheatServiceTest : public testing::Test {
protected:
    CheatServiceTest() { settings.cheats = true; }

    const Message& Ask(std::string code, std::vector<Item> items) {
        host.sent.clear();
        cheats.OnMessage(host.account, Message{std::move(code), std::move(items)});
        static const Message none{"none", {}};
        return host.sent.empty() ? none : host.sent.back();
    }
    // The reply to X1 carries the user id, the cheat number and then the status, which is why the
    // third item is read.
    std::int64_t Status(std::vector<Item> items) { return Ask("X1", std::move(items))[2].Number(-1); }

    FakeMatchHost host;
    Settings settings;
    ServiceHooks hooks{host, settings, host.lobby};
    CheatService cheats{host, settings, hooks};
    Account& account = host.account;
};

TEST_F(CheatServiceTest, TheCodesAreUnknownUnlessTheSettingIsOn) {
    EXPECT_TRUE(cheats.Handles("X1"));
    EXPECT_TRUE(cheats.Handles("X2"));
    EXPECT_FALSE(cheats.Handles("X3"));
    // The service is already built here, so Handles must look at the setting on each call and not
    // keep the value it was constructed with.
    settings.cheats = false;
    EXPECT_FALSE(cheats.Handles("X1"));
    EXPECT_FALSE(cheats.Handles("X2"));
}

TEST_F(CheatServiceTest, EachUserDetailChangesTheSendersOwnAccount) {
    EXPECT_EQ(Ask("X1", {42, 0, 5000}), (Message{"X1", {42, 0, 0}}));
    EXPECT_EQ(account.balance, 5000);

    EXPECT_EQ(Status({42, 1, 12}), 0);
    EXPECT_EQ(account.level, 12);
    EXPECT_EQ(account.xp, progression::LevelStartXp(12));

    EXPECT_EQ(Status({42, 2}), 0);
    // Cheat 2 must stop one point or less before level 13: the level is still 12, and a single
    // further point raises it.
    EXPECT_EQ(progression::LevelForXp(account.xp), 12) << "short of the next level";
    EXPECT_EQ(progression::LevelForXp(account.xp + 1), 13);

    const int stages = static_cast<int>(progression::HourlyStages(account.level).size());
    // Starting on the last stage makes the next step wrap: with four stages, 4 goes to 1 and not
    // to 5.
    account.hourlyStage = stages;
    EXPECT_EQ(Status({42, 3}), 0);
    EXPECT_EQ(account.hourlyStage, 1) << "past the last stage comes the first";

    EXPECT_EQ(Status({42, 4}), 0);
    EXPECT_EQ(account.hourlyReadyAt, host.now / 1000 + CheatService::AlmostReadySeconds);

    EXPECT_EQ(Status({42, 5, 7}), 0);
    EXPECT_EQ(account.location, 7);
}

TEST_F(CheatServiceTest, ARefusedUserDetailChangesNothing) {
    // A copy is needed, since account refers to the live object that the refused cheats might
    // change.
    const Account before = account;
    const std::vector<std::vector<Item>> refused = {
        {43, 0, 5000},                      // another player's account
        {42, 0, -1},                        // a negative balance
        {42, 0},                            // a balance without a value
        {42, 1, 0},                         // a level below the first
        {42, 1, progression::MaxLevel + 1}, // past the last level
        {42, 9, 1},                         // no such cheat
    };
    for (const auto& items : refused)
        EXPECT_EQ(Status(items), CheatService::StatusRefused) << Encode(Message{"X1", items});
    EXPECT_EQ(account, before);
}

TEST_F(CheatServiceTest, TheGeneralCheatSetsTheLevelAndHandsOtherNumbersToTheServiceThatTakesThem) {
    EXPECT_EQ(Ask("X2", {9, 30}), (Message{"X2", {9}}));
    EXPECT_EQ(account.level, 30);

    std::vector<std::pair<int, std::vector<std::int64_t>>> taken;
    // The handler takes 12 and 14 but not 13. The block {3, 4} sent with 14 reaches it as a plain
    // vector of two numbers, and taken records just that one call.
    hooks.AddCheat({12, 14}, [&](Account&, int number, const std::vector<std::int64_t>& arguments) {
        taken.emplace_back(number, arguments);
        return true;
    });
    EXPECT_EQ(Ask("X2", {14, Item::Block({3, 4})}), (Message{"X2", {14}}));
    EXPECT_EQ(Ask("X2", {13, 1}), (Message{"X2", {13}})) << "a number nobody takes is answered and changes nothing";
    EXPECT_EQ(taken, (std::vector<std::pair<int, std::vector<std::int64_t>>>{{14, {3, 4}}}));
}

} // namespace
} // namespace sandbox
