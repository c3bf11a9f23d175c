/*
 * Runs matches by feeding server messages to Receive, tapping through the controller's own methods
 * and checking the game model, the screen and the messages in sent. A match is started, a round is
 * dealt with "R1", and turns, moves, draws and results build on the state left by the messages
 * before them, so the steps within a test can't be reordered. Player 7 is the main player and 8
 * the opponent. Controller calls return tasks that the tests drop, and RunFrames lets them go on
 * before their results are checked. One test needs no match and calls EndGameProperties on plain
 * models.
 */
#include "tests/zuviva/match/controller/MatchFixture.h"

#include "comms/models/game/GameModel.h"
#include "comms/models/player/PlayerModel.h"
#include "progression/stars/StarsModel.h"

namespace zuviva {
namespace {

using MatchTest = MatchFixture;

TEST_F(MatchTest, PlaysAWholeAllFivesMatchFromTheServersMessages) {
    Receive(StartOfAllFives());
    EXPECT_EQ(Game().GameId, 1001);
    EXPECT_EQ(Game().Variant, ZuvivaGameVariant::AllFives);
    EXPECT_EQ(Game().SpinnersSettings->MaximumAllowed, 1);
    EXPECT_EQ(models->player->balance(), 5000);
    EXPECT_EQ(models->opponent->country(), "QXRN");
    EXPECT_EQ(models->player->numGames, 1);
    EXPECT_TRUE(presentations.Called("StartGame"));
    EXPECT_TRUE(screen->animatedOpening);

    Receive("R1{1001,1,7,{{20,26,13,J1}},7,{}}");
    EXPECT_EQ(Game().RoundIndex, 1);
    EXPECT_THAT(Game().PlayerTiles->Tiles(), testing::ElementsAre("20", "26", "13", "J1")) << "in the dealt order";
    EXPECT_FALSE(Game().ZuvivaTree);

    Receive("G3{1001,1,7,0,60,0,1767225600000,1767225620000}");
    EXPECT_TRUE(screen->lastTurnIsMine);
    EXPECT_EQ(screen->lastTurnTime.GlobalTurnEnd - screen->lastTurnTime.NormalTurnEnd, std::chrono::seconds{60});

    // The opening double: one tap plays it, as a spinner, for ten points.
    const ZuvivaTile fiveFive("20");
    // SetScoreByMatches prepares the candidates that ShouldPlayAutomaticMove judges; on an empty
    // board there is no place to choose, so one tap is enough.
    controller->SetScoreByMatches(fiveFive);
    ASSERT_TRUE(controller->ShouldPlayAutomaticMove());
    screen->handIndex = 0;
    static_cast<void>(controller->GetMatchAndPlayMainPlayerTurn(fiveFive, true));
    RunFrames(1);
    ASSERT_EQ(sent.size(), 1U);
    // The -1 stands where a later move names the board tile it joins. The move scores 5 + 5 = 10
    // at once, without waiting for the server.
    EXPECT_EQ(sent.back(), "F1{7,20S,20,0,-1,0}");
    EXPECT_EQ(Game().CurrentPlayerScore, 10);
    EXPECT_EQ(screen->scoresShown.back(), std::make_pair(10, true));
    EXPECT_FALSE(Game().PlayerTiles->contains("20"));
    EXPECT_FALSE(commander->IsLocked());

    // The echo changes nothing; the opponent's reply lands on the spinner's tail.
    Receive("F1{7,20S,20,0,-1,0,10}");
    EXPECT_EQ(Game().ZuvivaTree->ToString(), "20S");
    // Counting the echoed 10 again would give 20.
    EXPECT_EQ(Game().CurrentPlayerScore, 10);
    Receive("G3{1001,1,8,0,60,0,1767225600000,1767225620000}");
    Receive("F1{8,20SR(26),26,2,20,3,15}");
    EXPECT_EQ(Game().ZuvivaTree->ToString(), "20SR(26)");
    EXPECT_EQ(Game().CurrentOpponentScore, 15);
    EXPECT_EQ(screen->opponentHandIndex, 3);
    EXPECT_EQ(screen->scoresShown.back(), std::make_pair(15, false));

    // A draw: the tile that "P3" names joins the hand before "F2" tells the server the slot.
    Receive("G3{1001,1,7,0,60,2,1767225600000,1767225620000}");
    Receive("P3{1001,7,{1,1,1},{13},{}}");
    EXPECT_TRUE(screen->boneyardIsMine);
    EXPECT_EQ(screen->boneyardSlots, (std::vector<bool>{true, true, true}));
    // Open are the 5 of the spinner and the 6 of tile 26, which is 5|6.
    EXPECT_EQ(screen->boneyardPips, (std::set<int>{5, 6}));
    // Holding the presentation freezes the draw halfway: the tile is already in the hand while
    // sent still holds just the opening move.
    presentations.Hold("GiveBoneyardTileToMainPlayer");
    static_cast<void>(controller->OnTileTakenFromBoneyard(1));
    EXPECT_TRUE(Game().PlayerTiles->contains("13"));
    EXPECT_EQ(sent.size(), 1U) << "the pick goes out only once the tile is in the hand";
    presentations.Release("GiveBoneyardTileToMainPlayer");
    RunFrames(1);
    EXPECT_EQ(sent.back(), "F2{1001,7,1}");

    Receive("R2{1001,1,7,0,{{7,{},25,35,{0,25},{},{{10,45}}},{8,{3,4},0,15,{-1,0},{},{}}},1}");
    ASSERT_TRUE(screen->endRound);
    // 35 is the 10 of the opening move plus the 25 won in this round; the bonus of 10 is kept
    // apart in BonusData and is not part of it.
    EXPECT_EQ(Game().CurrentPlayerScore, 35);
    EXPECT_EQ(Game().CurrentOpponentScore, 15);
    EXPECT_EQ(Game().WinnerRoundedScore, 25);
    EXPECT_EQ(screen->endRound->MainPlayerData().BonusData->BonusDelta, 10);
    EXPECT_EQ(screen->endRound->OpponentData().RemainingTiles, (std::vector<std::string>{"3", "4"}));

    // Balances above 2^31 coins still end the match on screen.
    Receive("G5{1001,7,100,{{7,3,105,20,120,200,3000000000,3,50,0,{},{}},{8,0,15,5,40,-200,8800,4,10,0,{},{}}},0}");
    ASSERT_TRUE(screen->endGame);
    EXPECT_EQ(models->player->balance(), 3000000000);
    // The screen gets the balance from before the message, although the model already holds the
    // new one.
    EXPECT_EQ(screen->balanceBefore, 5000);
    EXPECT_EQ(models->player->numWinRow, 1);
    EXPECT_TRUE(Game().IsGameEnded);
    EXPECT_EQ(shell->reportedWin, true);
    using Properties = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(shell->endGameProperties, (Properties{{"Variant", "AllFives"},
                                                    {"Target", std::to_string(Game().ScoreTarget)},
                                                    {"Outcome", "Yes"},
                                                    {"Bet", std::to_string(Game().Bet)},
                                                    {"GPS", "0"},
                                                    {"Rounds", std::to_string(Game().RoundIndex)}}))
        << "a match without stars reports no multiplier";
    EXPECT_FALSE(commander->IsLocked());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// EndGameProperties works from the two models alone. Setting StarsSettings is what brings in the
// multiplier, between the bet and the GPS level, and 2.5f is written without trailing zeros.
TEST(EndGamePropertiesTest, AStarsMatchAddsItsMultiplierAndALossReadsNo) {
    GameModel game;
    game.Variant = ZuvivaGameVariant::Draw;
    game.ScoreTarget = 150;
    game.Bet = 300;
    game.RoundIndex = 4;
    game.StarsSettings = std::make_shared<StarsSettings>();
    game.StarsSettings->StarsData.CurrentMultiplier = 3;
    PlayerModel player;
    player.gpsLevel = 2.5f;
    using Properties = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(ZuvivaGameController::EndGameProperties(game, player, false), (Properties{{"Variant", "Draw"},
                                                                                        {"Target", "150"},
                                                                                        {"Outcome", "No"},
                                                                                        {"Bet", "300"},
                                                                                        {"Game Multiplier", "3"},
                                                                                        {"GPS", "2.5"},
                                                                                        {"Rounds", "4"}}));
}

TEST_F(MatchTest, ABlockGameSendsTheOpeningDoubleAsAPlainRootAndShowsNoScore) {
    Receive("G2{1002,{{7,0,Ann,IL,,5000,3,0,0,0,2,0},{8,1,Bot,IL,,9000,4,0,0,0,5,1}},400,100,20,60,0,{0,0},{1,1},"
            "200,{},1767225600000}");
    Receive("R1{1002,1,7,{{20,26}},7,{}}");
    const ZuvivaTile fiveFive("20");
    controller->SetScoreByMatches(fiveFive);
    static_cast<void>(controller->GetMatchAndPlayMainPlayerTurn(fiveFive, true));
    RunFrames(1);
    // In Block the double goes out as 20, not as the spinner 20S that All Fives sends, and its
    // node is a plain ROOT.
    EXPECT_EQ(sent.back(), "F1{7,20,20,0,-1,0}");
    EXPECT_EQ(Game().ZuvivaTree->RootNode()->Type(), ZuvivaNodeType::ROOT);
    EXPECT_EQ(Game().VariantCode, GameVariantCode::C) << "a start without a variant code reads 0";
}

TEST_F(MatchTest, ATapWithAChoiceWaitsForTheBoardTileAndAStrayTapReturnsTheTile) {
    Receive(StartOfAllFives());
    Receive("R1{1001,1,8,{{3,13}},7,{}}");
    Receive("F1{8,4,4,0,-1,2,0}");
    Receive("F1{8,4L(1),1,1,4,1,0}");
    // Tiles are named by index: 4 is 1|2 and 1 is 0|1, so the link covers the 1 and leaves 0 and 2
    // open.
    ASSERT_EQ(Game().ZuvivaTree->ToString(), "4L(1)");

    // 0|2 fits the 0 of 0|1 and the 2 of the root: two board tiles to choose from.
    const ZuvivaTile zeroTwo("3");
    controller->SetScoreByMatches(zeroTwo);
    ASSERT_FALSE(controller->ShouldPlayAutomaticMove());

    screen->nextPick = BoardPick{BoardPick::Kind::NotATile, "Felt"};
    // The "unset" start value tells a call that returned nothing from one that has not finished.
    auto picked = std::make_shared<std::optional<std::string>>("unset");
    // The coroutine takes its arguments by value and captures nothing: captures would die with the
    // temporary lambda at the end of this statement, while the coroutine may still be suspended.
    static_cast<void>([](std::shared_ptr<ZuvivaGameController> owner, ZuvivaTile tile,
                         std::shared_ptr<std::optional<std::string>> out) static -> engine::Task<> {
        *out = co_await owner->OnTileSelectedFromPlayerHand(tile);
    }(controller, zeroTwo, picked));
    RunFrames(1);
    EXPECT_FALSE(*picked);
    EXPECT_TRUE(presentations.Called("ReturnTileToHand")) << "a stray tap must not leave the tile raised";
    EXPECT_EQ(errors.size(), 1U);
    EXPECT_FALSE(Game().CurrentlyPressedTile);

    // A board tile that is no candidate logs and returns the tile; the root's free end takes it.
    controller->SetScoreByMatches(zeroTwo);
    // The stray tap cleared the pressed tile, so it is set by hand before the board tap is
    // simulated.
    Game().CurrentlyPressedTile = std::make_shared<ZuvivaTile>(zeroTwo);
    static_cast<void>(controller->PlayTurnWithSelectedTileFromBoard("20"));
    RunFrames(1);
    EXPECT_EQ(sent.size(), 0U);
    EXPECT_EQ(errors.size(), 2U);

    controller->SetScoreByMatches(zeroTwo);
    Game().CurrentlyPressedTile = std::make_shared<ZuvivaTile>(zeroTwo);
    static_cast<void>(controller->PlayTurnWithSelectedTileFromBoard("4"));
    RunFrames(1);
    ASSERT_EQ(sent.size(), 1U);
    // With the root's 1 covered, naming tile 4 leaves its tail as the one place: R in the tree and
    // side code 2, just as L goes with 1 in the opponent's move.
    EXPECT_EQ(sent.back(), "F1{7,4L(1)R(3F),3,2,4,0}");

    // Leaving the match while a tile waits for its board tile ends the wait without a move and without an error.
    errors.clear();
    screen->holdBoardPick = true;
    picked = std::make_shared<std::optional<std::string>>("unset");
    static_cast<void>([](std::shared_ptr<ZuvivaGameController> owner, ZuvivaTile tile,
                         std::shared_ptr<std::optional<std::string>> out) static -> engine::Task<> {
        *out = co_await owner->OnTileSelectedFromPlayerHand(tile);
    }(controller, ZuvivaTile("11"), picked));
    RunFrames(1);
    // The game is gone before the pick completes, so the resumed wait finds no match to move in.
    shell->hasGame = false;
    screen->heldPick->SetResult(BoardPick{});
    RunFrames(1);
    EXPECT_FALSE(*picked);
    EXPECT_EQ(sent.size(), 1U);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace zuviva
