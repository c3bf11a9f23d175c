/*
 * Tests the quest service directly, without the hooks: who gets the quest, how rounds earn points,
 * and how stage prizes are paid. The fake host records each message sent, and the tests read those
 * records together with the service's return values. The id 42 used throughout is that of the
 * host's account.
 */
#include "sandbox/quest/QuestService.h"

#include <gtest/gtest.h>

#include "tests/sandbox/FakeMatchHost.h"

namespace sandbox {
namespace {

class QuestServiceTest : public testing::Test {
protected:
    FakeMatchHost host;
    Settings settings;
    QuestService quest{host, settings};
};

TEST_F(QuestServiceTest, TheQuestComesFromItsLevelOnWithItsBoosts) {
    // Level 4 is the last without the quest and level 5 the first with it, so the two halves of
    // this test pin the limit from both sides.
    host.account.level = 4;
    quest.OnLoggedIn(host.account);
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[0], (Message{"D1", {Item::Block()}})) << "no quest below its level";
    EXPECT_EQ(host.sent[1].code, "D6");
    EXPECT_EQ(quest.QuestFor(42, QuestService::Tables[0]), 0);

    host.account.level = 5;
    // Drops the login's messages so that index 0 below is the answer to D1.
    host.sent.clear();
    quest.OnMessage(host.account, Message{"D1", {}});
    ASSERT_EQ(host.sent.size(), 1u);
    // Refers into host.sent, so the list must not be cleared while the block is in use.
    const Item& block = host.sent[0][0][0];
    ASSERT_EQ(block.Items().size(), 17u) << "every item of a quest block";
    EXPECT_EQ(block[0].Number(), QuestService::QuestId);
    EXPECT_EQ(block[10].Text(), "T");
    EXPECT_EQ(block[7][0].Number(), 1) << "the first stage in progress";
    EXPECT_EQ(quest.QuestFor(42, QuestService::Tables[0]), QuestService::QuestId);
    EXPECT_EQ(quest.QuestFor(42, 6), 0) << "a table without a boost counts for no quest";
}

TEST_F(QuestServiceTest, RoundsAwardBoostedPointsAndTheMatchNamesTheStagesReached) {
    const int table = QuestService::Tables[0];
    for (int round = 0; round < 4; ++round)
        quest.RoundPoints(42, table, true);
    ASSERT_EQ(host.sent.size(), 4u);
    EXPECT_EQ(host.sent[0], (Message{"D5", {42, 0, QuestService::QuestId, 3, 90, "1"}}));
    // Four won rounds at 90 points each. 360 is past the second stage's end at 250 and short of
    // 450, so two stages are listed as reached and the third is in progress.
    EXPECT_EQ(quest.Points(42), 360);
    const Item result = quest.MatchResult(42, table);
    const Item& data = result[0];
    EXPECT_EQ(data[3][0].Number(), 3) << "the third stage, from 250 to 450";
    EXPECT_EQ(data[3][2].Number(), 360);
    ASSERT_EQ(data[5].Items().size(), 2u);
    EXPECT_EQ(data[5][1], Item::Block({QuestService::FirstStageId + 1, 2, "C"}));
    EXPECT_EQ(result[1][0], Item::Block({3, 1}));
}

TEST_F(QuestServiceTest, AStagesPrizeIsPaidOnceAndTheLastBringsTheTileSkin) {
    EXPECT_FALSE(quest.TakeStagePrize(host.account, QuestService::QuestId, QuestService::FirstStageId))
        << "a stage not yet completed";
    // Enough points for all four stages, so each refusal below has another cause than missing
    // points.
    quest.SetPoints(42, 700);
    const auto first = quest.TakeStagePrize(host.account, QuestService::QuestId, QuestService::FirstStageId);
    ASSERT_TRUE(first);
    EXPECT_EQ(host.account.balance, 1000 + QuestService::StagePrizes[0]);
    EXPECT_FALSE(quest.TakeStagePrize(host.account, QuestService::QuestId, QuestService::FirstStageId)) << "paid once";
    // The second stage is reached and still unpaid, so only the foreign quest id can make this
    // fail.
    EXPECT_FALSE(quest.TakeStagePrize(host.account, 99, QuestService::FirstStageId + 1)) << "another quest";
    // Taken while the stages between are unclaimed: prizes need not be collected in order.
    const auto last = quest.TakeStagePrize(host.account, QuestService::QuestId, QuestService::FirstStageId + 3);
    ASSERT_TRUE(last);
    EXPECT_EQ((*last)[1], Item::Block({"PT", 1, QuestService::PrizeSkin}));
    EXPECT_NE(std::ranges::find(host.account.skins, QuestService::PrizeSkin), host.account.skins.end());
}

} // namespace
} // namespace sandbox
