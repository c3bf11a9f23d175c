/*
 * Feeds raw server messages to the match controller and checks how it copes with a reconnection, a
 * lost line, a refused request, an unreadable result or a clock that is off. Messages go in
 * through Receive, RunFrames lets time pass, and the checks read the game model, the screen, the
 * shell and the log. Much of it turns on the commander's lock: while a command or the player's own
 * move holds it, later messages wait in the queue. Presentations can be held, released or made to
 * fail by name, so a test can stop in mid-move and look at the lock there.
 */
#include "tests/zuviva/match/controller/MatchFixture.h"

#include "progression/stars/StarsModel.h"
#include "zuviva/match/controller/MatchClock.h"

#include <climits>

namespace zuviva {
namespace {

using MatchRecoveryTest = MatchFixture;
using namespace std::chrono_literals;

// Tests below send this whole or with one part replaced. Player 7 has tiles 3 and 13 and 35
// points; player 8's hand comes empty, with only its count of 3, and 20 points. A tile's number is
// high * (high + 1) / 2 + low, so 3 is 0|2, 13 is 3|4 and 20 is 5|5. In the board text the root
// comes first, S marks a spinner, and L, R and U name the arm on which the tile in brackets lies.
constexpr std::string_view RECONNECT =
    "G1{1001,0,5000000000,2,7,2,{{7,0,Ann,IL,,5000,3,0,0,0,2,0,12,,{3,13},2,35,1767225660000,0,0},"
    "{8,1,Bot,IL,,9000,4,0,0,0,5,1,12,,{},3,20,1767225700000,0,0}},2,20SL(15)R(26),{1,14},{1,1},{1,0,1},9,42,400,"
    "100,20,60,200,1767225600000,1767225620000,{},{},1767225600000,0,{}}";

TEST_F(MatchRecoveryTest, AReconnectionRebuildsTheSameBoardHandScoresAndTurn) {
    Receive(RECONNECT);
    ASSERT_TRUE(Game().ZuvivaTree);
    EXPECT_EQ(Game().ZuvivaTree->ToString(), "20SL(15)R(26)");
    EXPECT_THAT(Game().PlayerTiles->Tiles(), testing::UnorderedElementsAre("13", "3"));
    EXPECT_EQ(Game().CurrentPlayerScore, 35);
    EXPECT_EQ(Game().CurrentOpponentScore, 20);
    EXPECT_EQ(Game().OpponentInitialNumOfTiles, 3);
    // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so an id cut to 32 bits
    // would not match.
    EXPECT_EQ(models->collection->firstGameId, 5000000000) << "game ids are 64-bit";
    EXPECT_EQ(models->lobby->SelectedTableId, 42);
    ASSERT_TRUE(screen->reconnect);
    const auto& data = *screen->reconnect;
    EXPECT_EQ(data.ActivePlayerId, USER);
    EXPECT_EQ(data.TurnType, ZuvivaTurnType::Boneyard);
    EXPECT_EQ(*data.BoneyardTiles, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(*data.GivenBoneyardTile, "9");
    EXPECT_EQ(data.TurnTime.GlobalTurnEnd.time_since_epoch(), 1767225660000ms);
    ASSERT_TRUE(data.VisualTreeRoot);
    EXPECT_EQ(ZuvivaTree(data.VisualTreeRoot).ToString(), "20SL(15)R(26)");
    EXPECT_EQ(models->player->totalTutorials, 1);
    EXPECT_EQ(LinesWith("Reconnect to gameplay completed successfully"), 1U);
    EXPECT_FALSE(commander->IsLocked());

    // Play goes on from the rebuilt board.
    Receive("F1{8,20SL(15)R(26)U(17),17,1,20,0,15}");
    EXPECT_EQ(Game().ZuvivaTree->FindNode("17")->Parent()->Tile().UniqueIndex(), "20");
}

TEST_F(MatchRecoveryTest, AnOpenBoneyardWithoutAChosenTileGivesNoTile) {
    std::string message(RECONNECT);
    const std::string_view chosen = "{1,0,1},9,";
    // Empties the chosen tile but keeps the flags before it, so the boneyard stays open. If
    // RECONNECT no longer held the searched text, find would give npos and replace would throw, so
    // the test can't quietly run on the unchanged message.
    message.replace(message.find(chosen), chosen.size(), "{1,0,1},,");
    Receive(message);
    ASSERT_TRUE(screen->reconnect);
    EXPECT_EQ(screen->reconnect->GivenBoneyardTile, "-1") << "as an opening of the boneyard says it, not the joker";
}

TEST_F(MatchRecoveryTest, AReconnectionToAStarsMatchShowsItsStandingAtOnceStepsIncluded) {
    std::string message(RECONNECT);
    const std::string_view noStars = "1767225620000,{},{},";
    // The first block becomes the steps, as {multiplier, gap needed}, and the second the standing,
    // as {gap, leader, multiplier}. The gap of 25 lies between the steps at 20 and 40, which
    // agrees with multiplier 2.
    message.replace(message.find(noStars), noStars.size(), "1767225620000,{{1,0},{2,20},{3,40}},{25,8,2},");
    Receive(message);
    ASSERT_TRUE(Game().StarsSettings);
    EXPECT_EQ(Game().StarsSettings->StarsData.PointGap, 25);
    EXPECT_EQ(Game().StarsSettings->StarsData.LeadingPlayerId, OPPONENT);
    ASSERT_TRUE(Game().VisualStarsData);
    const auto& shown = *Game().VisualStarsData;
    EXPECT_EQ(shown.CurrentMultiplier, 2) << "nothing is left to be shown first";
    EXPECT_EQ(shown.PointGap, 25);
    EXPECT_FALSE(shown.IsLeadingInPoints);
    ASSERT_TRUE(shown.MultiplierThresholdCouples);
    EXPECT_EQ(shown.MultiplierThresholdCouples->size(), 3U);
}

TEST_F(MatchRecoveryTest, ARefusedReconnectionUnlocksOnceAndLeavesForTheLobby) {
    presentations.Hold("StartGame");
    // Locked so that both messages are waiting before either runs. The Unlock then lets the
    // refusal run and, after it, the start of a game, which stops at the held StartGame. A refusal
    // that unlocked twice would free the start's lock too.
    commander->Lock();
    Receive("G1{1001,1}");
    Receive(StartOfAllFives());
    commander->Unlock();
    RunFrames(1);
    EXPECT_TRUE(shell->lobbyShown);
    EXPECT_EQ(models->player->totalTutorials, 1);
    EXPECT_TRUE(commander->IsLocked()) << "the start of the game that followed keeps its lock";
    presentations.Release("StartGame");
    RunFrames(1);
    EXPECT_FALSE(commander->IsLocked());
}

TEST_F(MatchRecoveryTest, TheOwnMovesLockIsReleasedOnEveryExit) {
    Receive(StartOfAllFives());
    Receive("R1{1001,1,7,{{20,26}},7,{}}");
    const ZuvivaTile fiveFive("20");

    // A lost connection while the tile flies.
    presentations.Hold("AddMainPlayerTileToBoard");
    controller->SetScoreByMatches(fiveFive);
    static_cast<void>(controller->GetMatchAndPlayMainPlayerTurn(fiveFive, true));
    RunFrames(1);
    EXPECT_TRUE(commander->IsLocked());
    controller->HandleSpecificDisconnectCases();
    RunFrames(1);
    EXPECT_FALSE(commander->IsLocked());
    EXPECT_EQ(shell->disconnectPopups, 1);
    presentations.Release("AddMainPlayerTileToBoard");

    // A presentation that fails.
    Receive("G1{1001,0,1001,1,7,0,{{7,0,Ann,IL,,5000,3,0,0,0,2,0,12,,{26},1,10,1767225660000,0,0},"
            "{8,1,Bot,IL,,9000,4,0,0,0,5,1,12,,{},7,0,1767225700000,0,0}},2,20S,{1,14},{1,1},{},-1,42,400,100,20,60,"
            "200,1767225600000,1767225620000,{},{},1767225600000,0,{}}");
    // The reconnection above puts the match back with 20 on the board, 26 in the hand and player 7
    // to move, so a new move can start after the loss. It is held here and then made to fail, and
    // the lock has to go on that exit as well.
    presentations.Hold("HandleMidGameScore");
    const ZuvivaTile fiveSix("26");
    controller->SetScoreByMatches(fiveSix);
    static_cast<void>(controller->GetMatchAndPlayMainPlayerTurn(fiveSix, true));
    RunFrames(1);
    EXPECT_TRUE(commander->IsLocked());
    presentations.Fail("HandleMidGameScore");
    RunFrames(1);
    EXPECT_FALSE(commander->IsLocked());
    errors.clear();
}

// The match's last tile flies when the line goes: its echo, the round's end and the game's end wait behind the move's
// lock. The loss ends the move, whose release starts none of them, and the waiting end of the game sends the player
// to the lobby.
TEST_F(MatchRecoveryTest, ALostLineUnderTheOwnMoveRunsNothingThatWaitsBehindIt) {
    Receive(StartOfAllFives());
    Receive("R1{1001,1,7,{{20}},7,{}}");
    const ZuvivaTile fiveFive("20");
    presentations.Hold("AddMainPlayerTileToBoard");
    controller->SetScoreByMatches(fiveFive);
    static_cast<void>(controller->GetMatchAndPlayMainPlayerTurn(fiveFive, true));
    RunFrames(1);
    Receive("F1{7,20S,20,0,-1,0,10}");
    Receive("R2{1001,1,7,1,{{7,{},0,40,{-1,0},{},{}},{8,{3,4},4,4,{-1,4},{},{}}},0}");
    Receive("G5{1001,7,100,{{7,1,40,5,40,100,5100,3,10,0,{},{}},{8,0,0,5,0,-100,8900,4,10,0,{},{}}},0}");
    ASSERT_EQ(commander->CommandQueue().size(), 3U);
    // Counted while the tile is still in flight, so the comparison below sees only what the loss
    // starts.
    const auto ran = presentations.calls.size();

    // As the connection controller does it: paused for the loss's listeners, emptied after them.
    commander->Pause();
    controller->HandleSpecificDisconnectCases();
    commander->Reset();
    RunFrames(2);
    EXPECT_EQ(presentations.calls.size(), ran + 1) << "only the way to the lobby";
    EXPECT_TRUE(shell->lobbyShown);
    EXPECT_FALSE(screen->endRound);
    EXPECT_FALSE(screen->endGame);
    EXPECT_FALSE(Game().IsGameEnded);
    EXPECT_EQ(LinesWith("EXEC : [Message: code="), 2U) << "the start of the game and the round, and nothing after";
    EXPECT_THAT(errors, testing::Contains(
                            "[ZuvivaGameController.HandleSpecificDisconnectCases] [G5 has been RCVD but not EXEC]"));
    EXPECT_EQ(shell->disconnectPopups, 1);
    EXPECT_FALSE(commander->IsLocked());
    presentations.Release("AddMainPlayerTileToBoard");
    errors.clear();
}

TEST_F(MatchRecoveryTest, ResultsThatCannotBeReadFreeTheQueueAtOnce) {
    Receive(StartOfAllFives());
    for (const std::string_view malformed : {"R2{1001,1,7,0,{{7}}}", "G5{1001,7,100,{{7,3}},0}"}) {
        // The player entries are cut short: one holds only an id, the other two fields. No frame
        // runs between Receive and the check, so the lock must be free by the time Receive
        // returns.
        Receive(malformed);
        EXPECT_FALSE(commander->IsLocked()) << malformed;
    }
    EXPECT_EQ(errors.size(), 2U);
    errors.clear();
}

TEST_F(MatchRecoveryTest, TheClockCorrectionFollowsTheServerAndClearsWithinFiveSeconds) {
    const MatchClock::TimePoint local{1767225600000ms};
    struct Case {
        std::chrono::milliseconds serverAhead;
        std::chrono::milliseconds delta;
    };
    MatchClock clock;
    // One clock goes through all the steps, so their order counts. A gap of exactly 5 s gives no
    // correction, while 10 s gives the full 10 s, not just the part above five. As 4 s follows -10
    // s, it also shows that the old correction goes back to zero.
    for (const Case& step : {Case{3s, 0s}, Case{10s, 10s}, Case{-10s, -10s}, Case{4s, 0s}, Case{5s, 0s}}) {
        clock.Sync(local + step.serverAhead, local);
        EXPECT_EQ(clock.Delta(), step.delta) << step.serverAhead.count();
    }

    // A device ten minutes behind still starts each turn on the server's time.
    Receive("G2{1001,{{7,0,Ann,IL,,5000,3,0,0,0,2,0},{8,1,Bot,IL,,9000,4,0,0,0,5,1}},400,100,20,60,2,{1,14},{1,1},"
            "200,{},1767226200000,0}");
    Receive("R1{1001,1,7,{{20}},7,{}}");
    Receive("G3{1001,1,7,0,60,0,1767226200000,1767226220000}");
    // 1767226200000 is 600000 ms, or ten minutes, after the 1767225600000 of the other messages.
    // Against that, a margin of one second is small enough to show up a wrong correction.
    const auto offServer = screen->lastTurnTime.NormalTurnStart.time_since_epoch() - 1767226200000ms;
    EXPECT_LT(std::chrono::abs(offServer), 1s);
    Receive(StartOfAllFives());
    EXPECT_EQ(controller->Clock().Delta(), 0ms) << "a clock that was put right carries no old correction";
}

TEST_F(MatchRecoveryTest, StarsStartAtTheFirstStepAndFollowTheMoves) {
    Receive("G2{1001,{{7,0,Ann,IL,,5000,3,0,0,0,2,0},{8,1,Bot,IL,,9000,4,0,0,0,5,1}},400,100,20,60,2,{1,14},{1,1},"
            "200,{{1,0},{2,20},{3,40}},1767225600000,0}");
    ASSERT_TRUE(Game().StarsSettings);
    EXPECT_EQ(Game().StarsSettings->MultiplierThresholdData->size(), 3U);
    EXPECT_EQ(Game().StarsSettings->StarsData.CurrentMultiplier, 1);
    ASSERT_TRUE(Game().VisualStarsData);
    EXPECT_TRUE(Game().VisualStarsData->IsLeadingInPoints) << "a tie counts as leading";

    Receive("R1{1001,1,8,{{26}},7,{}}");
    // The last block is {gap, leader, multiplier}. A gap of 10 is below the 20 that the second
    // step asks for, yet 2 is expected: the multiplier comes from the message and is not worked
    // out from the steps.
    Receive("F1{8,20S,20,0,-1,0,10,{10,8,2}}");
    EXPECT_EQ(Game().StarsSettings->StarsData.LeadingPlayerId, OPPONENT);
    EXPECT_EQ(Game().StarsSettings->StarsData.CurrentMultiplier, 2);

    // No steps at all and a list of empty steps both mean a match without stars. Stars were set by
    // the start above, so the first pass also shows that a new start clears them.
    for (const std::string_view empty : {"{}", "{{},{}}"}) {
        Receive("G2{1001,{{7,0,Ann,IL,,5000,3,0,0,0,2,0},{8,1,Bot,IL,,9000,4,0,0,0,5,1}},400,100,20,60,2,{1,14},"
                "{1,-1},200," +
                std::string(empty) + ",1767225600000,0}");
        EXPECT_FALSE(Game().StarsSettings) << empty;
        // The maximum of -1 in {1,-1} means no limit and is held as INT_MAX.
        EXPECT_EQ(Game().SpinnersSettings->MaximumAllowed, INT_MAX);
    }
}

TEST_F(MatchRecoveryTest, FindingAGameAnswersEveryStatus) {
    // A balance of 1000 is enough for table 42, which asks 1000, but not for table 43 below, which
    // asks 1001.
    models->player->SetBalance(1000);
    shell->showFindGame = [this] { return controller->SendFindGameCommand(); };
    auto found = controller->TryShowFindGamePopup(GameTableData{42, 1000, 100, ZuvivaGameVariant::Draw}, true,
                                                  OpenTableRequestOrigin::Lobby);
    RunFrames(1);
    EXPECT_EQ(sent, (std::vector<std::string>{"L2{42}"}));
    EXPECT_FALSE(controller->TryShowFindGamePopup({}, true, OpenTableRequestOrigin::Lobby).Get())
        << "one popup at a time";
    // The refusal settles the request while its message is still up; an acceptance after it has none to settle.
    presentations.Hold("GenericMessage");
    std::size_t messagesWhenAnswered = 0;
    // Notes the message count at the moment of the answer. A look after RunFrames would show that
    // both happened, but not which came first.
    found.State()->OnSettled([&] { messagesWhenAnswered = shell->genericMessages.size(); });
    Receive("L2{4}");
    RunFrames(1);
    ASSERT_TRUE(found.IsDone());
    EXPECT_FALSE(found.Get());
    EXPECT_EQ(messagesWhenAnswered, 1U) << "the message is up before the request is answered";
    Receive("L2{0,1003}");
    RunFrames(1);
    EXPECT_EQ(LinesWith("Find game answered with no request waiting"), 1U);
    presentations.Release("GenericMessage");
    Receive("L2{5}");
    RunFrames(1);
    EXPECT_EQ(LinesWith("Find game refused with no request waiting"), 1U) << "and no second message";
    EXPECT_EQ(shell->genericMessages,
              (std::vector<std::string>{"Uh-oh/Oops, we're sorry but something went wrong.\nPlease try again soon"}));
    EXPECT_EQ(LinesWith("Failed to find game. Status 4"), 1U);
    EXPECT_FALSE(controller->IsFindGamePopupOn());

    auto entered = controller->TryShowFindGamePopup(GameTableData{42, 1000, 100, ZuvivaGameVariant::Draw}, true,
                                                    OpenTableRequestOrigin::Lobby);
    Receive("L2{0,1002}");
    RunFrames(1);
    EXPECT_TRUE(entered.Get());
    EXPECT_EQ(Game().GameId, 1002);

    // The earlier popup has to go first, so that the balance, and not the rule of one popup at a
    // time, turns this try down.
    shell->DestroyFindGamePopup();
    sent.clear();
    auto tooPoor = controller->TryShowFindGamePopup(GameTableData{43, 1001, 100, ZuvivaGameVariant::Draw}, true,
                                                    OpenTableRequestOrigin::Lobby);
    RunFrames(1);
    EXPECT_FALSE(tooPoor.Get());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(shell->insufficientBalance, 1);
    errors.clear();
}

TEST_F(MatchRecoveryTest, QuittingAsksTheAmountAndThenLeaves) {
    Receive(StartOfAllFives());
    static_cast<void>(controller->QuitGameplay());
    RunFrames(1);
    EXPECT_FALSE(screen->quitInteractable);
    EXPECT_EQ(sent.back(), "GA{1001}");
    Receive("GA{1001,120,0}");
    EXPECT_EQ(shell->quitAmount, 120);
    shell->CloseQuitPopup();
    EXPECT_TRUE(screen->quitInteractable);

    // A refusal closes the popup and gives the button back.
    static_cast<void>(controller->QuitGameplay());
    RunFrames(1);
    // Cleared so that the exact list below holds only what the refusal logs.
    errors.clear();
    Receive("GA{1001,0,1}");
    EXPECT_EQ(errors, (std::vector<std::string>{"No forfeit amount",
                                                "QuitGameAmountCommand status not applicable, closing quit popup"}))
        << "each said once";
    EXPECT_FALSE(shell->HasQuitPopup());
    EXPECT_TRUE(screen->quitInteractable);
    EXPECT_FALSE(commander->IsLocked());

    // The hand is locked and the game marked as ended at once, before the server sends any result.
    controller->ExitGame();
    EXPECT_EQ(sent.back(), "G6{1001}");
    EXPECT_TRUE(screen->handLocked);
    EXPECT_TRUE(Game().IsGameEnded);

    // The forfeit's results still end the match on screen.
    Receive("G5{1001,8,100,{{7,0,0,5,0,-100,4900,3,10,0,{},{}},{8,3,20,5,40,100,9100,4,10,0,{},{}}},3}");
    ASSERT_TRUE(screen->endGame);
    EXPECT_EQ(screen->endGame->Type, GameEndType::Forfeit);
    EXPECT_FALSE(screen->endGame->HasMainPlayerWon());
    EXPECT_EQ(models->player->balance(), 4900);
    EXPECT_FALSE(commander->IsLocked());
    errors.clear();
}

TEST_F(MatchRecoveryTest, RematchAnswersDriveTheEndGamePopup) {
    rematchPopups->popup = std::make_shared<TestRematchPopup>();
    // After the game id and a 0 come the answer, the player and, for an offer, the time-out. So
    // 0,7,15 is player 7's offer with 15 to go, and 2,8 below is player 8 declining, which sets
    // the time-out back to 0.
    Receive("L6{1001,0,0,7,15}");
    EXPECT_EQ(rematchPopups->popup->bubbles, (std::vector<std::string>{"Hmmmmm"}));
    EXPECT_TRUE(rematchPopups->popup->playerInitiated);
    EXPECT_EQ(Game().rematchTimeout, 15);
    Receive("L6{1001,0,2,8}");
    EXPECT_EQ(rematchPopups->popup->bubbles.back(), "Sorry, got to go");
    EXPECT_EQ(rematchPopups->popup->buttons, std::make_tuple(true, true, false));
    EXPECT_EQ(Game().rematchTimeout, 0);

    // An offer while the popup is still being built waits for it.
    rematchPopups->popup.reset();
    // With no popup to show it on, the offer keeps the lock. Once the popup exists, two frames are
    // enough for the offer to reach it and free the queue.
    Receive("L6{1001,0,0,8}");
    EXPECT_TRUE(commander->IsLocked());
    auto popup = std::make_shared<TestRematchPopup>();
    rematchPopups->popup = popup;
    RunFrames(2);
    EXPECT_TRUE(popup->acceptShown);
    EXPECT_FALSE(commander->IsLocked());
}

// A rematch answer that waits for the results, and a reconnection that loads the match, hold the queue no longer
// than their own time-outs: what comes after them is never held past those, and their late ends free no other lock.
TEST_F(MatchRecoveryTest, LongAnswersHoldTheQueueNoLongerThanTheirTimeOuts) {
    // No results popup yet: the answer waits up to 30 s for one, but holds the queue for its 10 s only.
    Receive("L6{1001,4}");
    // Frames count as 60 a second, so the lock is checked at 9 s, before the 10 s are over, and
    // again at 11 s.
    RunFrames(9 * 60);
    EXPECT_TRUE(commander->IsLocked());
    RunFrames(2 * 60);
    EXPECT_FALSE(commander->IsLocked());
    EXPECT_THAT(errors, testing::IsEmpty()) << "no time-out had to free it";

    // The start of a game takes the queue; the popup then comes, the answer ends, and the start keeps its lock.
    presentations.Hold("StartGame");
    Receive(StartOfAllFives());
    ASSERT_TRUE(commander->IsLocked());
    auto popup = std::make_shared<TestRematchPopup>();
    // About 11 s have passed, so the answer is still within its 30 s wait, though its hold on the
    // queue is over. The lock now belongs to the start of the game.
    rematchPopups->popup = popup;
    RunFrames(2);
    EXPECT_EQ(popup->bubbles, (std::vector<std::string>{"Sorry, got to go"}));
    EXPECT_TRUE(commander->IsLocked());
    presentations.Release("StartGame");
    RunFrames(1);
    EXPECT_FALSE(commander->IsLocked());

    // A reconnection whose scene takes 15 s to load still holds the queue, as a start of a game would.
    presentations.Hold("Load");
    Receive(RECONNECT);
    // Longer than the 10 s for which the rematch answer held the queue, so the reconnection must
    // have a longer time-out of its own.
    RunFrames(15 * 60);
    Receive("F1{8,20SL(15)R(26)U(17),17,1,20,0,15}");
    EXPECT_TRUE(commander->IsLocked());
    EXPECT_FALSE(presentations.Called("AddOpponentTileToBoard"));
    presentations.Release("Load");
    RunFrames(2);
    EXPECT_TRUE(presentations.Called("AddOpponentTileToBoard")) << "the move runs after the reconnection";
    EXPECT_FALSE(commander->IsLocked());
    EXPECT_THAT(errors, testing::IsEmpty());
}

} // namespace
} // namespace zuviva
