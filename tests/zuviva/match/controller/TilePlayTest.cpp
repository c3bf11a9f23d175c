#include "tests/zuviva/match/controller/MatchFixture.h"

#include "zuviva/match/input/BoardController.h"
#include "zuviva/match/input/PlayTileController.h"
#include "zuviva/match/input/TileHighlightController.h"

namespace zuviva {
namespace {

class TilePlayTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        auto highlights = engine::Object::Create<TileHighlightController>(
            controller, engine::Object::Create<BoardController>(controller));
        plain = engine::Object::Create<PlayTileController>(controller, highlights);
        joker = engine::Object::Create<PlaySuperTileController>(controller, highlights, SuperTileSettings{});
        Receive(StartOfAllFives());
    }
    void TearDown() override {
        plain->DestroyImmediately();
        joker->DestroyImmediately();
        plain.reset();
        joker.reset();
        MatchFixture::TearDown();
    }

    std::shared_ptr<PlayTileController> plain;
    std::shared_ptr<PlaySuperTileController> joker;
};

TEST_F(TilePlayTest, ADropOverTheHandPlaysNothingAndOneElsewherePlaysTheNearestEnd) {
    Receive("R1{1001,1,8,{{3,13}},7,{}}");
    Receive("F1{8,4,4,0,-1,2,0}");
    Receive("F1{8,4L(1),1,1,4,1,0}");
    auto tile = std::make_shared<TestHandTile>(ZuvivaTile("3"));

    plain->OnTileDragBegin(tile);
    plain->OnTileDrag(tile);
    screen->dropOverHand = true;
    static_cast<void>(plain->OnTileDragEnd(tile));
    RunFrames(1);
    EXPECT_TRUE(sent.empty());

    screen->dropOverHand = false;
    screen->distances = {{"1", 3.0F}, {"4", 1.0F}};
    plain->OnTileDragBegin(tile);
    static_cast<void>(plain->OnTileDragEnd(tile));
    RunFrames(1);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.back(), "F1{7,4L(1)R(3F),3,2,4,0}");
}

TEST_F(TilePlayTest, AJokerTakesTheChosenPipAndIsSentWithItsMark) {
    Receive("R1{1001,1,8,{{J1,13}},7,{}}");
    Receive("F1{8,15,15,0,-1,2,5}");
    Receive("F1{8,15L(10F),10,1,15,1,0}");
    auto tile = std::make_shared<TestHandTile>(ZuvivaTileFactory::CreateBlankJoker("J1"));

    // Against the tail of 0|5: the joker shows 5|7, then 3|5 once 3 is picked.
    screen->distances = {{"15", 0.0F}, {"10", 5.0F}};
    joker->OnTileDragBegin(tile);
    static_cast<void>(joker->OnTileDragEnd(tile));
    RunFrames(1);
    ASSERT_TRUE(screen->pipData);
    EXPECT_EQ(tile->tile.ToString(), "5|7");
    EXPECT_FALSE(Game().PlayerTiles->contains("J1"));
    ASSERT_EQ(screen->pipView->scores.size(), 7U) << "All Fives shows a score for every pip";

    screen->pipData->OnPipSelected(3);
    EXPECT_EQ(tile->tile.ToString(), "3|5");

    // Cancelling gives the joker back as dealt and sends nothing.
    static_cast<void>(screen->pipData->OnPipSelectionCancel());
    RunFrames(1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(tile->tile.ToString(), "7|7");
    EXPECT_TRUE(Game().PlayerTiles->contains("J1"));
    EXPECT_EQ(Game().ZuvivaTree->ToString(), "15L(10F)");

    // A double joker on a board without a spinner becomes one.
    screen->pipData.reset();
    static_cast<void>(joker->OnTileDragEnd(tile));
    RunFrames(1);
    ASSERT_TRUE(screen->pipData);
    screen->pipData->OnPipSelected(5);
    screen->pipData->OnPipSelectionApproved(screen->pipView->scores.at(5));
    RunFrames(1);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.back(), "F1{7,15L(10F)R(20J1S),20J1,2,15,0}");
    EXPECT_TRUE(screen->superSpinnerTitle);
    EXPECT_TRUE(tile->inputRemoved);
    EXPECT_FALSE(commander->IsLocked());
}

TEST_F(TilePlayTest, ABlockJokerShowsNoScoresAndScoresNothing) {
    Receive("G2{1002,{{7,0,Ann,IL,,5000,3,0,0,0,2,0},{8,1,Bot,IL,,9000,4,0,0,0,5,1}},400,100,20,60,0,{0,0},{1,1},"
            "200,{},1767225600000}");
    Receive("R1{1002,1,8,{{J1,13}},7,{}}");
    Receive("F1{8,15,15,0,-1,2}");
    auto tile = std::make_shared<TestHandTile>(ZuvivaTileFactory::CreateBlankJoker("J1"));

    screen->distances = {{"15", 0.0F}};
    joker->OnTileDragBegin(tile);
    static_cast<void>(joker->OnTileDragEnd(tile));
    RunFrames(1);
    ASSERT_TRUE(screen->pipData);
    EXPECT_FALSE(screen->pipView->indicatorsShown);
    EXPECT_TRUE(screen->pipView->scores.empty());

    screen->pipData->OnPipSelected(2);
    screen->pipData->OnPipSelectionApproved(0);
    RunFrames(1);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.back(), "F1{7,15L(3J1F),3J1,1,15,0}");
    EXPECT_EQ(Game().CurrentPlayerScore, 0);
    EXPECT_FALSE(commander->IsLocked());
}

TEST_F(TilePlayTest, AFirstTileJokerAsksForBothPips) {
    Receive("R1{1001,1,7,{{J1,13}},7,{}}");
    auto tile = std::make_shared<TestHandTile>(ZuvivaTileFactory::CreateBlankJoker("J1"));
    screen->handIndex = 1;
    joker->OnTileClicked(tile);
    RunFrames(1);
    ASSERT_TRUE(screen->pipData);
    screen->pipData->OnPipSelected(4);
    EXPECT_EQ(tile->tile.ToString(), "4|7");
    std::map<int, int> expected;
    for (int pip = 0; pip <= 6; ++pip)
        expected[pip] = 4 + pip;
    EXPECT_EQ(screen->pipView->scores, expected);

    screen->pipData->OnPipSelected(6);
    screen->pipData->OnPipSelectionApproved(screen->pipView->scores.at(6));
    RunFrames(1);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.back(), "F1{7,25J1,25J1,0,-1,1}");
    EXPECT_EQ(Game().CurrentPlayerScore, 10);
}

} // namespace
} // namespace zuviva
