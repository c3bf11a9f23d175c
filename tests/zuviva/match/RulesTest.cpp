/*
 * Checks the rules that turn a tile and a match into a node on the board: which doubles become
 * spinners, what a move will score and which way round a joker lies. Small boards are read from
 * strings, while the score check plays whole seeded boards and hooks in before each move.
 */
#include "zuviva/match/model/Rules.h"

#include "tests/zuviva/match/RandomBoard.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(Rules, AFirstDoubleIsASpinnerOnlyInAllFives) {
    EXPECT_TRUE(Rules::IsFirstTileSpinner({5, 5}, ZuvivaGameVariant::AllFives));
    // The third value does not settle the answer, the pips do: with the same "J1", 4-4 is a
    // spinner and 7-7 is not.
    EXPECT_TRUE(Rules::IsFirstTileSpinner({4, 4, "J1"}, ZuvivaGameVariant::AllFives));
    EXPECT_FALSE(Rules::IsFirstTileSpinner({7, 7, "J1"}, ZuvivaGameVariant::AllFives));
    EXPECT_FALSE(Rules::IsFirstTileSpinner({4, 5}, ZuvivaGameVariant::AllFives));
    EXPECT_FALSE(Rules::IsFirstTileSpinner({5, 5}, ZuvivaGameVariant::Draw));
}

TEST(Rules, ALaterDoubleIsASpinnerWhileTheSettingsAllowOne) {
    // This board counts as having one spinner already, so a limit of 2 leaves room for another and
    // a limit of 1 does not.
    const ZuvivaTree board = ZuvivaTree::StringToTree("20SR(26)");
    const auto isSpinner = [&](SpinnersSettings spinners) {
        return Rules::MakeNodeForMatch({6, 6}, {board.FindNode("26"), TileSide::TAIL}, board, spinners)->IsSpinner();
    };

    EXPECT_TRUE(isSpinner({.HasSpinners = true, .MaximumAllowed = 2}));
    EXPECT_FALSE(isSpinner({.HasSpinners = true, .MaximumAllowed = 1}));
    EXPECT_FALSE(isSpinner({.HasSpinners = false, .MaximumAllowed = 2}));
}

TEST(Rules, TheForecastScoreIsWhatTheBoardThenCounts) {
    for (unsigned seed = 0; seed < 100; ++seed) {
        std::optional<int> forecast;
        const ZuvivaTree board = PlayRandomBoard(seed, [&](const RandomMove& move) {
            // The hook runs before a move, so the board it sees is the result of the previous one,
            // whose forecast is checked here. The first move has no forecast to check.
            if (forecast)
                EXPECT_EQ(move.board.GetTotalEdgesSum(), *forecast) << move.board.ToString();
            // The forecast works on a copy of the tree, which keeps the board being played out of
            // the calculation.
            forecast = Rules::CalculateScore(move.tile, move.match, move.board.GetCopyOfCurrentTree());
        });
        // The last move has no later hook to check it, so the finished board is compared here. A
        // board on which no move was made would fail, as an empty forecast equals no number.
        ASSERT_EQ(board.GetTotalEdgesSum(), forecast) << board.ToString();
    }
}

TEST(Rules, AJokerKeepsItsFirstPipTowardsTheBoard) {
    for (const TileSide side : {TileSide::HEAD, TileSide::TAIL}) {
        const ZuvivaTree board = ZuvivaTree::StringToTree("12");
        const ZuvivaMatch match{board.RootNode(), side};
        const ZuvivaNodePtr joker =
            Rules::MakeNodeForMatch(Rules::GetFirstPipForSuperByMatch(match, "J1"), match, board, {});
        board.RootNode()->AddChild(joker, side);

        const int firstPip = joker->GetSelectedPip();
        EXPECT_EQ(firstPip, board.RootNode()->GetPip(side));
        EXPECT_EQ(joker->GetAvailableSide(), side);

        for (int pip = 0; pip <= HIGHEST_PIP; ++pip) {
            // The tile may store its pips in the other order, so the reversed flag has to go with
            // it to keep the first pip against the board.
            const auto [tile, isReversed] = Rules::GetNewTileDetails(firstPip, pip, joker->MatchType(), "J1");
            joker->SetTile(tile, isReversed);
            EXPECT_EQ(joker->GetPip(joker->MatchType()), firstPip);
            EXPECT_EQ(joker->GetPip(side), pip);
        }
    }
}

} // namespace
} // namespace zuviva
