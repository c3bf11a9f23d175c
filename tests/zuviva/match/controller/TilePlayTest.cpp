/*
 * Plays tiles by drag, by tap and by automatic move, and checks the F1 message sent to the server
 * along with the board, the hand and the score. Server messages first set up the variant, the hand
 * and the board, and the distances given to the test screen decide between several possible
 * places. A joker takes one more step: it leaves the hand and waits in the pip picker, where an
 * approval sends it and a cancel gives it back. The last suite runs one test body over a table of
 * moves about spinner limits, jokers and scores.
 */
#include "tests/zuviva/match/controller/MatchFixture.h"

#include "zuviva/match/input/BoardController.h"
#include "zuviva/match/input/PlayTileController.h"
#include "zuviva/match/input/TileHighlightController.h"

namespace zuviva {
namespace {

/// The match with both tile-play controllers over it, as the app makes them.
class PlayControllersFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        const auto highlights = engine::Object::Create<TileHighlightController>(
            controller, engine::Object::Create<BoardController>(controller));
        plain = engine::Object::Create<PlayTileController>(controller, highlights);
        joker = engine::Object::Create<PlaySuperTileController>(controller, highlights, SuperTileSettings{});
    }
    void TearDown() override {
        // The controllers go before the match does, since they were built on its controller.
        plain->DestroyImmediately();
        joker->DestroyImmediately();
        plain.reset();
        joker.reset();
        MatchFixture::TearDown();
    }

    std::shared_ptr<PlayTileController> plain;
    std::shared_ptr<PlaySuperTileController> joker;
};

class TilePlayTest : public PlayControllersFixture {
protected:
    void SetUp() override {
        PlayControllersFixture::SetUp();
        Receive(StartOfAllFives());
    }

    /// A pip press and an approval that reach the picker after the joker was laid, as a tap does while the picker
    /// closes, leave the board and the tile as they were sent, and send nothing more.
    void ExpectLatePressesIgnored(const TestHandTile& tile, const std::string& board, const std::string& laid) {
        // Pip 0 differs from the last pip chosen by both callers, 2 and 6. A press that still got
        // through would show, turning 0|2 into 0|0 or 4|6 into 0|4.
        screen->pipData->OnPipSelected(0);
        screen->pipData->OnPipSelectionApproved(0, {});
        RunFrames(1);
        EXPECT_EQ(sent.size(), 1U) << "the joker was sent once";
        EXPECT_EQ(Game().ZuvivaTree->ToString(), board);
        EXPECT_EQ(tile.tile.UniqueIndex(), laid);
    }
};

TEST_F(TilePlayTest, ADropOverTheHandPlaysNothingAndOneElsewherePlaysTheNearestEnd) {
    // Tiles are numbered high * (high + 1) / 2 + low. Tile 4 is 1|2 and tile 1 is 0|1, so the
    // board ends in 0 on the left and 2 on the right. Tile 3, 0|2, fits both ends, which leaves
    // the choice to the distances.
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
    // Tile 4 is nearer, at 1.0 against 3.0. The 3 goes to its right and is turned, marked F, to
    // bring 2 against 2. After the tile come the side (2 for right), the board tile it joins and
    // its place in the hand.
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
    // A 7 stands for a side not chosen yet. The 5 comes from the end the joker lies at, and the
    // lower pip is written first.
    EXPECT_EQ(tile->tile.ToString(), "5|7");
    // The joker is out of the hand while the picker is open, so a cancel has to put it back.
    EXPECT_FALSE(Game().PlayerTiles->contains("J1"));
    ASSERT_EQ(screen->pipView->scores.size(), 7U) << "All Fives shows a score for every pip";

    screen->pipData->OnPipSelected(3);
    EXPECT_EQ(tile->tile.ToString(), "3|5");

    // Cancelling gives the joker back as dealt and sends nothing.
    static_cast<void>(screen->pipData->OnPipSelectionCancel());
    RunFrames(1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(tile->tile.ToString(), "7|7");
    EXPECT_EQ(Game().PlayerTiles->Tiles(), (std::vector<std::string>{"J1", "13"})) << "back in its dealt place";
    EXPECT_EQ(Game().ZuvivaTree->ToString(), "15L(10F)");

    // A double joker on a board without a spinner becomes one.
    screen->pipData.reset();
    static_cast<void>(joker->OnTileDragEnd(tile));
    RunFrames(1);
    ASSERT_TRUE(screen->pipData);
    screen->pipData->OnPipSelected(5);
    // The approval carries the score shown for the pip and the point it was shown at, and that
    // point is expected back in scoreStarts.
    screen->pipData->OnPipSelectionApproved(screen->pipView->scores.at(5), {420, 510, 0});
    RunFrames(1);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.back(), "F1{7,15L(10F)R(20J1S),20J1,2,15,0}");
    EXPECT_THAT(screen->scoreStarts, testing::ElementsAre(glm::vec3(420, 510, 0)))
        << "the points start from the score the pip choice showed";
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

    // Both ends of the lone 0|5 belong to one board tile, so distance can't choose between them.
    // The joker goes to the 0 on the left, where pip 2 makes it 0|2, number 3, turned to bring 0
    // against 0.
    screen->distances = {{"15", 0.0F}};
    joker->OnTileDragBegin(tile);
    static_cast<void>(joker->OnTileDragEnd(tile));
    RunFrames(1);
    ASSERT_TRUE(screen->pipData);
    EXPECT_FALSE(screen->pipView->indicatorsShown);
    EXPECT_TRUE(screen->pipView->scores.empty());

    screen->pipData->OnPipSelected(2);
    screen->pipData->OnPipSelectionApproved(0, {});
    RunFrames(1);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.back(), "F1{7,15L(3J1F),3J1,1,15,0}");
    EXPECT_EQ(Game().CurrentPlayerScore, 0);
    EXPECT_FALSE(commander->IsLocked());
    ExpectLatePressesIgnored(*tile, "15L(3J1F)", "3J1");
}

TEST_F(TilePlayTest, AFirstTileJokerAsksForBothPips) {
    Receive("R1{1001,1,7,{{J1,13}},7,{}}");
    auto tile = std::make_shared<TestHandTile>(ZuvivaTileFactory::CreateBlankJoker("J1"));
    // Comes back as the last field of the sent move, the joker's place in the hand.
    screen->handIndex = 1;
    joker->OnTileClicked(tile);
    RunFrames(1);
    ASSERT_TRUE(screen->pipData);
    screen->pipData->OnPipSelected(4);
    EXPECT_EQ(tile->tile.ToString(), "4|7");
    // With 4 as the first pip, the picker lists the plain sums 4 to 10, whether or not they are
    // multiples of five.
    std::map<int, int> expected;
    for (int pip = 0; pip <= 6; ++pip)
        expected[pip] = 4 + pip;
    EXPECT_EQ(screen->pipView->scores, expected);

    screen->pipData->OnPipSelected(6);
    screen->pipData->OnPipSelectionApproved(screen->pipView->scores.at(6), {});
    RunFrames(1);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.back(), "F1{7,25J1,25J1,0,-1,1}");
    EXPECT_EQ(Game().CurrentPlayerScore, 10);
    ExpectLatePressesIgnored(*tile, "25J1", "25J1");
}

/// One move on a board that the opponent laid, at a table with the given variant ("0" Block, "2" All Fives) and
/// spinner block {allowed, maximum}.
struct MoveCase {
    // Also used as the test's name, so it must be unique and made of letters and digits, without
    // spaces.
    const char* name;
    const char* variant;
    const char* spinners;
    std::vector<const char*> opponentMoves;
    std::string tile;
    std::map<std::string, float> distances;
    // Pressed one after another. A joker needs at least one, because the test calls back() on the
    // list, and a first joker needs two.
    std::vector<int> pips;
    const char* sent;
    int score;
    // Expected when a joker double becomes a spinner, but not for a dealt double that does.
    bool superSpinnerTitle;
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failure would print the bytes
// of the struct instead of the name.
void PrintTo(const MoveCase& move, std::ostream* out) {
    *out << move.name;
}

class SpinnerAndJokerPlayTest : public PlayControllersFixture, public ::testing::WithParamInterface<MoveCase> {
protected:
    void SetUp() override {
        PlayControllersFixture::SetUp();
        const MoveCase& move = GetParam();
        Receive(std::string("G2{1001,{{7,0,Ann,IL,,5000,3,0,0,0,2,0},{8,1,Bot,XX,,9000,4,0,0,0,5,1}},400,100,20,60,") +
                move.variant + ",{1,14}," + move.spinners + ",200,{},1767225600000,0}");
        // Tile 13 stays behind, so the move under test does not empty the hand.
        Receive("R1{1001,1,8,{{" + move.tile + ",13}},7,{}}");
        for (const char* played : move.opponentMoves)
            Receive(played);
        screen->distances = move.distances;
    }
};

TEST_P(SpinnerAndJokerPlayTest, TheMoveIsSentAsTheBoardNowLiesAndScoredAsItCounts) {
    const MoveCase& move = GetParam();
    const bool isJoker = move.tile.starts_with('J');
    const auto tile = std::make_shared<TestHandTile>(isJoker ? ZuvivaTileFactory::CreateBlankJoker(move.tile)
                                                             : ZuvivaTile(move.tile));
    if (isJoker) {
        const bool firstTile = !Game().ZuvivaTree;
        if (firstTile) {
            joker->OnTileClicked(tile);
        } else {
            joker->OnTileDragBegin(tile);
            static_cast<void>(joker->OnTileDragEnd(tile));
        }
        RunFrames(1);
        ASSERT_TRUE(screen->pipData);
        for (const int pip : move.pips)
            screen->pipData->OnPipSelected(pip);
        // In Block the picker lists no scores, and at() would throw on the missing pip, so 0 is
        // approved there.
        const int shown =
            screen->pipView->scores.contains(move.pips.back()) ? screen->pipView->scores.at(move.pips.back()) : 0;
        screen->pipData->OnPipSelectionApproved(shown, {});
    } else {
        controller->SetScoreByMatches(tile->tile);
        ASSERT_TRUE(controller->ShouldPlayAutomaticMove()) << "every place lies on one board tile";
        static_cast<void>(controller->GetMatchAndPlayMainPlayerTurn(tile->tile, true));
    }
    RunFrames(1);

    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.back(), move.sent);
    EXPECT_EQ(Game().CurrentPlayerScore, move.score);
    EXPECT_EQ(screen->superSpinnerTitle, move.superSpinnerTitle);
    // A spinner that had lost its S in the board text would be read back as a plain tile, and the
    // two counts would differ.
    EXPECT_EQ(ZuvivaTree::StringToTree(Game().ZuvivaTree->ToString()).SpinnerCount(), Game().ZuvivaTree->SpinnerCount())
        << "the board as a reconnection would read it";
    EXPECT_FALSE(commander->IsLocked());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

constexpr const char* OPENS_FIVE_SIX = "F1{8,26,26,0,-1,2,0}";
// This move and the two below build one board in this order: 5|5, then 5|6 on its right, then 0|5
// on its left. With both sides taken, the next tile on 20 goes to U.
constexpr const char* OPENS_SPINNER = "F1{8,20S,20,0,-1,2,10}";
constexpr const char* SIX_ON_SPINNER = "F1{8,20SR(26),26,2,20,1,15}";
constexpr const char* ZERO_ON_SPINNER = "F1{8,20SL(15)R(26),15,1,20,0,5}";

// The limit counts spinners already laid: {1,1} makes 27 a spinner on a board without one, but
// leaves it plain once 20S is there, while {1,-1} allows both. {0,3} and {1,0} allow none. Open
// ends score when their sum is a multiple of five: 15, 26 and 19 around the spinner leave 0 + 6 +
// 4 = 10. The joker on tile 10 becomes 4|5 and leaves 5 + 5 = 10. In Block a joker 5|5 stays plain
// and scores nothing, even with {1,1}.
INSTANTIATE_TEST_SUITE_P(
    Moves, SpinnerAndJokerPlayTest,
    ::testing::Values(
        MoveCase{"DoubleBecomesASpinner",
                 "2",
                 "{1,1}",
                 {OPENS_FIVE_SIX},
                 "27",
                 {},
                 {},
                 "F1{7,26R(27S),27,2,26,0}",
                 0,
                 false},
        MoveCase{
            "DoubleWithSpinnersOff", "2", "{0,3}", {OPENS_FIVE_SIX}, "27", {}, {}, "F1{7,26R(27),27,2,26,0}", 0, false},
        MoveCase{"DoubleWithNoSpinnerAllowed",
                 "2",
                 "{1,0}",
                 {OPENS_FIVE_SIX},
                 "27",
                 {},
                 {},
                 "F1{7,26R(27),27,2,26,0}",
                 0,
                 false},
        MoveCase{"DoubleOnceTheLimitIsReached",
                 "2",
                 "{1,1}",
                 {OPENS_SPINNER, SIX_ON_SPINNER},
                 "27",
                 {},
                 {},
                 "F1{7,20SR(26R(27)),27,2,26,0}",
                 0,
                 false},
        MoveCase{"DoubleWithoutALimit",
                 "2",
                 "{1,-1}",
                 {OPENS_SPINNER, SIX_ON_SPINNER},
                 "27",
                 {},
                 {},
                 "F1{7,20SR(26R(27S)),27,2,26,0}",
                 0,
                 false},
        MoveCase{"ArmOfASpinnerForTen",
                 "2",
                 "{1,1}",
                 {OPENS_SPINNER, SIX_ON_SPINNER, ZERO_ON_SPINNER},
                 "19",
                 {},
                 {},
                 "F1{7,20SL(15)R(26)U(19),19,1,20,0}",
                 10,
                 false},
        MoveCase{"JokerTurnedToFitAHeadEnd",
                 "2",
                 "{1,1}",
                 {"F1{8,15,15,0,-1,2,5}", "F1{8,15L(10F),10,1,15,1,0}"},
                 "J1",
                 {{"15", 5.0F}, {"10", 0.0F}},
                 {5},
                 "F1{7,15L(10FL(19J1F)),19J1,1,10,0}",
                 10,
                 false},
        MoveCase{"JokerDoubleOnceTheLimitIsReached",
                 "2",
                 "{1,1}",
                 {OPENS_SPINNER, SIX_ON_SPINNER},
                 "J1",
                 {{"20", 5.0F}, {"26", 0.0F}},
                 {6},
                 "F1{7,20SR(26R(27J1)),27J1,2,26,0}",
                 0,
                 false},
        MoveCase{"JokerDoubleBelowTheLimit",
                 "2",
                 "{1,2}",
                 {OPENS_SPINNER, SIX_ON_SPINNER},
                 "J1",
                 {{"20", 5.0F}, {"26", 0.0F}},
                 {6},
                 "F1{7,20SR(26R(27J1S)),27J1,2,26,0}",
                 0,
                 true},
        MoveCase{"JokerOnASpinnersArm",
                 "2",
                 "{1,1}",
                 {OPENS_SPINNER, SIX_ON_SPINNER, ZERO_ON_SPINNER},
                 "J1",
                 {{"20", 0.0F}, {"15", 5.0F}, {"26", 5.0F}},
                 {4},
                 "F1{7,20SL(15)R(26)U(19J1),19J1,1,20,0}",
                 10,
                 false},
        MoveCase{
            "FirstJokerDoubleIsASpinnerRoot", "2", "{1,1}", {}, "J1", {}, {5, 5}, "F1{7,20J1S,20J1,0,-1,0}", 10, true},
        MoveCase{"FirstJokerDoubleInBlockIsAPlainRoot",
                 "0",
                 "{1,1}",
                 {},
                 "J1",
                 {},
                 {5, 5},
                 "F1{7,20J1,20J1,0,-1,0}",
                 0,
                 false}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });
} // namespace
} // namespace zuviva
