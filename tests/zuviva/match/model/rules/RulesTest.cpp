/*
 * Checks which doubles become spinners, what a move will score and how a joker picks its pips. A
 * move goes through fixed steps: find a match, forecast the score on the board as it stands, make
 * the node, then attach it with AddChild. The forecast has to come before AddChild, because the
 * nodes are shared and attaching changes the board it reads. Afterwards the forecast must equal
 * the sum the board itself counts.
 */
#include "zuviva/match/model/rules/Rules.h"

#include "tests/zuviva/match/model/RandomBoard.h"

#include <gmock/gmock.h>

#include <limits>

#include <fmt/format.h>

namespace zuviva {
namespace {

TEST(Rules, AFirstDoubleIsASpinnerOnlyInAllFives) {
    EXPECT_TRUE(Rules::IsFirstTileSpinner({5, 5}, ZuvivaGameVariant::AllFives));
    EXPECT_TRUE(Rules::IsFirstTileSpinner({4, 4, "J1"}, ZuvivaGameVariant::AllFives));
    // A blank joker has two equal halves, 7|7, but no pips chosen yet, so it does not count as a
    // double. With 4|4 chosen, the same joker does.
    EXPECT_FALSE(Rules::IsFirstTileSpinner({7, 7, "J1"}, ZuvivaGameVariant::AllFives));
    EXPECT_FALSE(Rules::IsFirstTileSpinner({4, 5}, ZuvivaGameVariant::AllFives));
    EXPECT_FALSE(Rules::IsFirstTileSpinner({5, 5}, ZuvivaGameVariant::Draw));
}

// The root already is one spinner, so a limit of 2 leaves room for the 6|6 and a limit of 1 does
// not. HasSpinners set to false overrules the limit.
TEST(Rules, ALaterDoubleIsASpinnerWhileTheSettingsAllowOne) {
    const ZuvivaTree board = ZuvivaTree::StringToTree("20SR(26)");
    const auto isSpinner = [&](SpinnersSettings spinners) {
        return Rules::MakeNodeForMatch({6, 6}, {board.FindNode("26"), TileSide::TAIL}, board, spinners)->IsSpinner();
    };

    EXPECT_TRUE(isSpinner({.HasSpinners = true, .MaximumAllowed = 2}));
    EXPECT_FALSE(isSpinner({.HasSpinners = true, .MaximumAllowed = 1}));
    EXPECT_FALSE(isSpinner({.HasSpinners = false, .MaximumAllowed = 2}));
}

TEST(Rules, ALaidTileTakesTheSpinnersArmsAndBecomesOneWhileTheLimitAllows) {
    constexpr SpinnersSettings one{.HasSpinners = true, .MaximumAllowed = 1};
    constexpr SpinnersSettings two{.HasSpinners = true, .MaximumAllowed = 2};
    constexpr SpinnersSettings none{.HasSpinners = false, .MaximumAllowed = 2};
    constexpr SpinnersSettings unlimited{.HasSpinners = true, .MaximumAllowed = std::numeric_limits<int>::max()};
    struct Case {
        const char* board;
        ZuvivaTile tile;
        const char* parent;
        TileSide side;
        SpinnersSettings spinners;
        bool isSpinner;
        const char* after;
        int score;
    };
    // The scores add up the open ends. Laying 3|5 on 20SL(15)R(26) leaves 0, 6 and 3, hence 9, as
    // the enclosed 5|5 no longer counts. Laying 6|6 after 20SR(26) leaves the root's 10 and the
    // new double's 12, hence 22, whether or not the double is a spinner.
    const Case cases[] = {
        // A lone spinner root still counts both halves while one side is free.
        {"20S", {5, 6}, "20", TileSide::TAIL, one, false, "20SR(26)", 16},
        {"20S", {0, 5}, "20", TileSide::HEAD, one, false, "20SL(15)", 10},
        // With both sides taken the spinner counts nothing, and the next tiles go on its arms.
        {"20SL(15)R(26)", {3, 5}, "20", TileSide::HEAD, one, false, "20SL(15)R(26)U(18)", 9},
        {"20SL(15)R(26)", {3, 5}, "20", TileSide::TAIL, one, false, "20SL(15)R(26)D(18F)", 9},
        {"20SL(15)R(26)U(18)", {2, 5}, "20", TileSide::TAIL, one, false, "20SL(15)R(26)U(18)D(17F)", 11},
        // A later double: a spinner below the limit only.
        {"20SR(26)", {6, 6}, "26", TileSide::TAIL, one, false, "20SR(26R(27))", 22},
        {"20SR(26)", {6, 6}, "26", TileSide::TAIL, two, true, "20SR(26R(27S))", 22},
        {"20SR(26)", {6, 6}, "26", TileSide::TAIL, none, false, "20SR(26R(27))", 22},
        {"20SR(26R(27SR(24F)))", {3, 3}, "24", TileSide::TAIL, two, false, "20SR(26R(27SR(24FR(9))))", 16},
        {"20SR(26R(27SR(24F)))", {3, 3}, "24", TileSide::TAIL, unlimited, true, "20SR(26R(27SR(24FR(9S))))", 16},
        // A plain root double in Block and Draw can still be followed by a spinner.
        {"20R(26)", {6, 6}, "26", TileSide::TAIL, one, true, "20R(26R(27S))", 22},
    };
    for (const auto& [text, tile, parent, side, spinners, isSpinner, after, score] : cases) {
        SCOPED_TRACE(fmt::format("{} + {} on {}", text, tile.ToString(), parent));
        const ZuvivaTree board = ZuvivaTree::StringToTree(text);
        const ZuvivaMatch match{board.FindNode(parent), side};
        // FindNode gives null for an index that is not on the board, so a mistyped parent stops
        // here before it is dereferenced.
        ASSERT_TRUE(match.MatchingNode);
        ASSERT_THAT(board.GetAllPossibleMatches(tile), testing::Contains(match)) << "the place is offered";
        const int forecast = Rules::CalculateScore(tile, match, board);
        const ZuvivaNodePtr node = Rules::MakeNodeForMatch(tile, match, board, spinners);
        EXPECT_EQ(node->IsSpinner(), isSpinner);
        match.MatchingNode->AddChild(node, side);
        EXPECT_EQ(board.ToString(), after);
        EXPECT_EQ(board.GetTotalEdgesSum(), score);
        EXPECT_EQ(forecast, score);
        // Spinner marks must survive the text form, or a board read back would allow a different
        // number of further spinners.
        EXPECT_EQ(ZuvivaTree::StringToTree(after).SpinnerCount(), board.SpinnerCount()) << "a reconnection agrees";
    }
}

// The callback sees the board before its move is laid. It therefore compares the total with the
// forecast from the previous call and then makes the next forecast; the first call has nothing to
// compare. The forecast of the last move is left over and is checked against the finished board.
TEST(Rules, TheForecastScoreIsWhatTheBoardThenCounts) {
    for (unsigned seed = 0; seed < 100; ++seed) {
        std::optional<int> forecast;
        const ZuvivaTree board = PlayRandomBoard(seed, [&](const RandomMove& move) {
            if (forecast)
                EXPECT_EQ(move.board.GetTotalEdgesSum(), *forecast) << move.board.ToString();
            forecast = Rules::CalculateScore(move.tile, move.match, move.board.GetCopyOfCurrentTree());
        });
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

        // Tiles are stored with the smaller pip as head, so the reversal has to follow the second
        // pip. On the head side of 2|4 the first pip is 2 and must face the board with the joker's
        // tail: second pip 0 gives 0|2 as it is, second pip 5 gives 2|5 reversed.
        for (int pip = 0; pip <= HIGHEST_PIP; ++pip) {
            const auto [tile, isReversed] = Rules::GetNewTileDetails(firstPip, pip, joker->MatchType(), "J1");
            joker->SetTile(tile, isReversed);
            EXPECT_EQ(joker->GetPip(joker->MatchType()), firstPip);
            EXPECT_EQ(joker->GetPip(side), pip);
        }
    }
}

} // namespace
} // namespace zuviva
