/*
 * Feeds replies in their text form to the parsers and commands of the feature and checks the
 * models and errors that come out. Parser tests look at the model directly, while the command
 * tests go through Execute, so that the fixture's controller and command queue show the effects.
 * In the replies used here a leading 0 marks success and another number a refusal. Error messages
 * arrive through the controller's subscription, set up before each test, and are compared in the
 * order they came.
 */
#include "features/tollmere/comms/TollmereCommands.h"

#include "tests/features/tollmere/TollmereFixture.h"

#include <gmock/gmock.h>

#include <optional>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TollmereCommandsTest : public TollmereFixture {
protected:
    void SetUp() override {
        TollmereFixture::SetUp();
        // Joins code and text into one string, such as "Q4: no active plan", so a test can compare
        // whole messages and their order at once.
        controller->onErrorMessage.Subscribe(*controller, [this](const std::string& code, const std::string& error) {
            errorsSeen.push_back(code + ": " + error);
        });
    }

    /// Runs the command on the message, as the dispatcher would, and checks that the queue is free again.
    template <typename Command>
    void Run(std::string_view text) {
        // The fixture's commander is the one that the host's lock hook sets, so a command that
        // takes the lock and does not release it on some path, such as a parse error, is caught
        // right after Execute returns.
        Command command;
        command.Execute(Message(text));
        EXPECT_FALSE(commander.IsLocked()) << text << " left the command queue held";
    }

    std::vector<std::string> errorsSeen;
};

TEST_F(TollmereCommandsTest, ThePlanCarriesItsDatesPathsAndOnlyTheChestsThatHoldGoods) {
    // After the leading 0 come the plan id, start, end and dice. The first path group holds the
    // lounge and the match, the second the icon.
    const auto plan = TollmereParser::ParsePlanCommand(
        Message("Q1{0,7,100,200,5,{{lounge/a,match/a},{icon/a}},{{1,{{MR,1,-1}}},{2,{}},{3,{{C,500,-1}}}}}"));
    EXPECT_EQ(plan->planId, 7);
    EXPECT_EQ(plan->dates.startDate, 100);
    EXPECT_EQ(plan->dates.endDate, 200);
    EXPECT_EQ(plan->diceBalance, 5);
    ASSERT_TRUE(plan->assetPaths);
    EXPECT_EQ(plan->assetPaths->loungePath, "lounge/a");
    EXPECT_EQ(plan->assetPaths->ingamePath, "match/a");
    EXPECT_EQ(plan->assetPaths->iconImagePath, "icon/a");
    ASSERT_TRUE(plan->goLegend);
    ASSERT_EQ(plan->goLegend->size(), 2U) << "the chest with an empty goods block is left out";
    // Chest 2 has no goods and is dropped, so index 1 holds rarity 3. An index into the legend is
    // therefore not a rarity.
    EXPECT_EQ((*plan->goLegend)[1].chestRarity, 3);

    // An empty legend block leaves the member unset, which callers must tell apart from a list of
    // chests.
    const auto noLegend = TollmereParser::ParsePlanCommand(Message("Q1{0,7,100,200,5,{{lounge/a}},{}}"));
    EXPECT_FALSE(noLegend->goLegend);
}

TEST_F(TollmereCommandsTest, AnAwardReadsItsMarksOnlyFromATenthItem) {
    // Nine items is a complete award without marks, and -1 is kept as the game event as it stands.
    const auto nine = TollmereParser::ParseAwardItemsCommand(Message("Q2{1,0,-1,2,20,7,0,g,3}"));
    EXPECT_EQ(nine->gameEvent, -1);
    EXPECT_EQ(nine->stageThreshold, 20);
    EXPECT_EQ(nine->gameItemsBalance, 7);
    EXPECT_THAT(nine->goodsTrianglesPositionsString, IsEmpty());

    const auto ten = TollmereParser::ParseAwardItemsCommand(Message("Q2{1,0,4,2,20,7,0,g,3,{1,,3}}"));
    // The text list keeps the empty entry between the commas, but the number list skips it. With
    // {1,,3} they have three and two entries, so the same index does not mean the same mark in
    // both.
    EXPECT_THAT(ten->goodsTrianglesPositionsString, ElementsAre("1", "", "3"));
    EXPECT_THAT(ten->goodsTrianglesPositions, ElementsAre(1, 3));
}

TEST_F(TollmereCommandsTest, ARollAndAProgressReadEveryPosition) {
    // The checked values differ from one another, so a parser that slips by one position fails
    // here.
    const auto roll =
        TollmereParser::ParseTollmereRollDiceCommand(Message("Q5{0,4,1500,9,{{C,200,-1}},2,8,10,0,10,77,1,3}"));
    EXPECT_EQ(roll->dice1, 4);
    EXPECT_EQ(roll->coinsBalance, 1500);
    EXPECT_EQ(roll->diceBalance, 9);
    ASSERT_TRUE(roll->goods);
    EXPECT_EQ(roll->goods->Goods.size(), 1U);
    EXPECT_EQ(roll->newPlayerTile, 8);
    EXPECT_EQ(roll->nextNewPlayerTile, 10);
    EXPECT_EQ(roll->doublePrizeEndDate, 77);
    EXPECT_EQ(roll->goBalance, 1);
    EXPECT_EQ(roll->spinIndex, 3);

    // The blocks are told apart by position too: the eighth item is the plan's prizes and the
    // ninth the tier's, which is empty here. Slices and tiles are lists of goods lists, hence the
    // extra level of braces.
    const auto progress = TollmereParser::ParseProgressCommand(Message(
        "Q4{0,L,C,6,5,3,2,{{C,9,-1}},{},4,1,0,10,0,3,5,2,{{{C,1,-1}},{{G,2,-1}}},12,{{{BF,1,57}},{{C,2,-1}}},8}"));
    EXPECT_EQ(progress->planState, "L");
    EXPECT_EQ(progress->tierState, "C");
    EXPECT_EQ(progress->outOfPrisonRequiredRoll, 6);
    EXPECT_EQ(progress->diceAmount, 5);
    EXPECT_EQ(progress->playerCurrentTile, 3);
    EXPECT_TRUE(progress->planPrizes);
    EXPECT_FALSE(progress->tierPrizes) << "an empty block leaves its member unset";
    EXPECT_EQ(progress->spinGoods.size(), 2U);
    EXPECT_EQ(progress->gemBalance, 12);
    EXPECT_EQ(progress->tiles.size(), 2U);
    EXPECT_EQ(progress->diceAmountToBeAwarded, 8);
}

TEST_F(TollmereCommandsTest, AProgressOfMoreSlicesOrTilesThanTheWheelAndTheBoardLayOutIsRefused) {
    // A progress with `slices` wheel slices and `tiles` board tiles, each of one good.
    const auto progress = [](int slices, int tiles) {
        // Builds a block of `count` one-good lists. A count of 2 gives {{{C,1,-1}},{{C,1,-1}}},
        // with the comma put before each entry but the first.
        const auto lists = [](int count) {
            std::string text;
            for (int i = 0; i < count; ++i)
                text += (i ? "," : "") + std::string("{{C,1,-1}}");
            return "{" + text + "}";
        };
        return Message("Q4{0,L,C,6,5,3,2,{},{},4,1,0,10,0,3,5,2," + lists(slices) + ",12," + lists(tiles) + ",8}");
    };
    // The limits themselves, 12 slices and 28 tiles, are still accepted.
    const auto full = TollmereParser::ParseProgressCommand(progress(12, 28));
    EXPECT_EQ(full->spinGoods.size(), 12U);
    EXPECT_EQ(full->tiles.size(), 28U);

    // One count at a time is over its limit, first by one and then by far, while the other stays
    // at its maximum. The messages below are matched by index, so a new pair needs its message at
    // the same place.
    const std::pair<int, int> tooMany[] = {{13, 28}, {12, 29}, {5000, 28}, {12, 5000}};
    const char* errors[] = {"a progress of 13 wheel slices; at most 12 are shown",
                            "a progress of 29 board tiles; at most 28 are shown",
                            "a progress of 5000 wheel slices; at most 12 are shown",
                            "a progress of 5000 board tiles; at most 28 are shown"};
    for (std::size_t i = 0; i < std::size(tooMany); ++i) {
        try {
            TollmereParser::ParseProgressCommand(progress(tooMany[i].first, tooMany[i].second));
            // Reached only when the parser did not throw, so an accepted oversize progress fails
            // the test instead of passing unnoticed.
            ADD_FAILURE() << errors[i] << " was read";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), errors[i]);
        }
    }
    // Through the dispatcher, the refused progress is logged and leaves the stored progress as it was.
    TollmereGetProgressPlanCommand().Execute(progress(12, 29));
    // No progress was stored before this, so an empty pointer means that the refused one was not
    // stored in part either.
    EXPECT_FALSE(controller->progress());
    EXPECT_FALSE(commander.IsLocked());
}

TEST_F(TollmereCommandsTest, RefusalsAndUnreadableRepliesReachTheErrorPathAndFreeTheQueue) {
    // The controls are taken away first, because the unreadable roll further down is expected to
    // return them.
    controller->SetInteractable(false);
    Run<TollmereGetProgressPlanCommand>("Q4{1}");
    Run<TollmereCollectPrizeCommand>("Q6{0,2,100}");
    Run<TollmereRollDiceCommand>("Q5{0,x}");
    Run<TollmereGetLobbyConfigCommand>("Q3{2}");
    // Four replies leave three messages. Only the start of the Q5 message is compared, since the
    // rest is the parser's own wording.
    EXPECT_THAT(errorsSeen,
                ElementsAre("Q4: no active plan", "Q6: invalid number in action id", testing::StartsWith("Q5: ")))
        << "a refused configuration is dropped without a word";
    EXPECT_TRUE(controller->isInteractable()) << "an unreadable roll gives the controls back";
    EXPECT_FALSE(controller->progress()) << "a refusal leaves the stored progress as it was";

    // A cheat refused gives back the controls that the cheated die took; an obeyed one waits for its roll.
    controller->SetInteractable(false);
    // A success status must leave the controls off at this point; the refusal that follows turns
    // them on and reports its error.
    Run<TollmereDebugCommand>("X8{0}");
    EXPECT_FALSE(controller->isInteractable());
    Run<TollmereDebugCommand>("X8{2}");
    EXPECT_TRUE(controller->isInteractable());
    EXPECT_EQ(errorsSeen.back(), "X8: internal server error");
}

TEST_F(TollmereCommandsTest, ACollectionCarriesItsBalanceOnlyWhenTheReplyHasOne) {
    struct Case {
        std::string_view reply;
        std::optional<std::int64_t> balance;
    };
    // The third reply has the goods but an empty item where the balance belongs. That has to read
    // as no balance, because 0 would be taken for a real amount.
    for (const auto& [reply, balance] : std::vector<Case>{
             {"Q6{0,0,2500,{{C,1000,-1}}}", 2500}, {"Q6{0,1}", std::nullopt}, {"Q6{0,1,,{{C,5000,-1}}}", std::nullopt}})
        EXPECT_EQ(TollmereCollectPrizeCommand().ParseData(Message(reply))->coinsBalance, balance) << reply;
}

TEST_F(TollmereCommandsTest, ATutorialWithoutItsDiceAwardsNoneAndTheCheatsKeepTheirValuesInRange) {
    // A reply with nothing after its status is still valid and awards 0 dice.
    EXPECT_EQ(TollmereParser::ParseTollmereFtueCommand(Message("Q9{0}"))->dicesAwarded, 0);
    const auto value = [](const MMessage& message) { return message.ToString(); };
    // Both sides are compared in text form. A die of 9 is brought down to 6, a fill of -5 up to 0,
    // and 12 against 10 is sent as 0, not as a negative number.
    EXPECT_EQ(value(TollmereDebugCommand::SetNextDiceValue(9)), value(Message("X8{3,6}")));
    EXPECT_EQ(value(TollmereDebugCommand::SetGoBarFillPercentage(-5)), value(Message("X8{5,0}")));
    EXPECT_EQ(value(TollmereDebugCommand::SetBossHp(12, 10)), value(Message("X8{1,0}")));
    EXPECT_EQ(value(TollmereDebugCommand::PurgeUserPlan()), value(Message("X8{4}")));
}

} // namespace
} // namespace zuviva
