/*
 * Checks that installing the quest connects it to the hooks through which other parts reach it:
 * cheats, match blocks, prize claims, login zones and completion events. The fixture installs the
 * quest into real hooks over a fake host, then the tests call the hooks and compare the outcome
 * with the quest service's own points and constants.
 */
#include <gtest/gtest.h>

#include "sandbox/ServiceHooks.h"
#include "sandbox/cheats/CheatService.h"
#include "sandbox/quest/QuestService.h"
#include "tests/sandbox/FakeMatchHost.h"

namespace sandbox {

// Declared here by hand, so it has to match the definition's signature. It also has to stay
// outside the unnamed namespace below, where it would name a different function and fail to link.
void InstallQuest(ServiceHooks& hooks);

namespace {

class InstallQuestTest : public testing::Test {
protected:
    // Runs after the members are initialized, so the quest is installed before cheats are switched
    // on; the cheat service is built later, inside the test.
    InstallQuestTest() { settings.cheats = true; }

    FakeMatchHost host;
    Settings settings;
    ServiceHooks hooks{host, settings, host.lobby};
    // The comma operator installs the quest first and only then fetches it, as the hooks have no
    // quest to return before that. The members above must keep their order, since each is used by
    // a later one.
    QuestService& quest = (InstallQuest(hooks), hooks.Get<QuestService>());
    Account& account = host.account;
};

TEST_F(InstallQuestTest, TheTestersCheatsStartTheQuestOverAndLeaveItShortOfAStage) {
    CheatService cheats{host, settings, hooks};
    quest.SetPoints(account.id, 300);
    cheats.OnMessage(account, Message{"X2", {10}});
    EXPECT_EQ(quest.Points(account.id), 0);

    // Stage ids count up from FirstStageId, so + 2 selects Targets[2], and the cheat leaves the
    // points one short of it.
    cheats.OnMessage(account,
                     Message{"X2", {11, Item::Block({QuestService::QuestId, QuestService::FirstStageId + 2})}});
    EXPECT_EQ(quest.Points(account.id), QuestService::Targets[2] - 1);
    cheats.OnMessage(account,
                     Message{"X2", {11, Item::Block({QuestService::QuestId + 1, QuestService::FirstStageId})}});
    EXPECT_EQ(quest.Points(account.id), QuestService::Targets[2] - 1) << "another quest is not the player's";
}

TEST_F(InstallQuestTest, TheMatchCarriesTheQuestAtItsTablesAndAClaimPaysAReachedStageOnce) {
    const int table = QuestService::Tables[0];
    const BlockFor whose{.userId = account.id, .tableId = table, .won = true};
    EXPECT_EQ(hooks.Block(BlockPlace::OpeningLast, whose), Item(QuestService::QuestId));
    EXPECT_EQ(hooks.Block(BlockPlace::ReturnLast, whose), Item(QuestService::QuestId));
    EXPECT_EQ(hooks.Block(BlockPlace::OpeningLast, {.userId = account.id, .tableId = 6}), Item(0))
        << "a table without a boost";
    EXPECT_EQ(hooks.Block(BlockPlace::RoundItem5, whose), Item::Block({90}));
    EXPECT_EQ(hooks.Block(BlockPlace::ReturnTotal, whose), Item(90));
    EXPECT_EQ(hooks.Block(BlockPlace::ResultItem10, whose)[0][0].Number(), QuestService::QuestId);
    EXPECT_EQ(hooks.Block(BlockPlace::RoundItem7, whose), Item::Block()) << "a place the quest does not write";

    const auto* claim = hooks.ClaimOf(1);
    // Stops the test here if no claim is registered, because the pointer is dereferenced below.
    ASSERT_NE(claim, nullptr);
    const Item stage = Item::Block({QuestService::QuestId, QuestService::FirstStageId});
    EXPECT_FALSE((*claim)(account, stage)) << "not reached yet";
    // Exactly the first target is enough to reach the stage.
    quest.SetPoints(account.id, QuestService::Targets[0]);
    EXPECT_TRUE((*claim)(account, stage));
    EXPECT_FALSE((*claim)(account, stage)) << "paid once";
}

TEST_F(InstallQuestTest, TheLoginsZonesOpenTheQuestsLoungeAndItsCompletionOpensTheStore) {
    // The plain case has to come first: the switch, once inserted, stays in the settings. The
    // quest was installed before that, so the second pass also shows that the switch is read when
    // the zones are written.
    for (const bool saga : {false, true}) {
        if (saga)
            settings.switches.insert(QuestService::SagaSwitch);
        // Made anew in each pass, so the second cannot succeed on zones left by the first.
        engine::Json zones = engine::Json::Object();
        engine::Json banners = engine::Json::Array();
        LoginZones login{account, zones, banners};
        hooks.WriteZones(login);
        // The zone at "L3" opens the popup zone, which names the lounge's bundle and the tables the quest counts at.
        EXPECT_EQ(zones["quest"]["lon"].AsString(), "L3");
        EXPECT_EQ(zones["quest"]["chn"][0].AsString(), "quest-popup");
        EXPECT_EQ(zones["quest-popup"]["tId"].AsString(), "QT");
        EXPECT_EQ(zones["quest-popup"]["dCt"]["cot"].Count(), 3u);
        EXPECT_EQ(zones["quest-popup"]["src"].AsString(),
                  saga ? "quest/saga_lounge.bundle" : "quest/tile_quest_lounge.bundle");
        EXPECT_EQ(banners.Count(), 0u);
    }
    const auto* completion = hooks.EventsOf(28);
    ASSERT_NE(completion, nullptr);
    const engine::Json events = (*completion)(account, 28, engine::Json::Object({{"qPId", QuestService::QuestId}}));
    EXPECT_EQ(events["28"]["iZMp"]["quest-complete"]["acn"]["id"].AsInt(), 1) << "the store";
    EXPECT_EQ((*completion)(account, 28, engine::Json::Object({{"qPId", 99}})).Count(), 0u) << "another quest";
}

} // namespace
} // namespace sandbox
