/*
 * Checks the board of a domino match: how tiles are read and written, where a tile may go, and
 * what the open ends are worth. A board has a text form that nests each tile in brackets behind
 * the arm it hangs on, with "S" for a spinner and "F" for a reversed tile. Laid builds boards by
 * moves, Board::Parse builds them from text, and the tests compare the two through Text(). Tiles
 * go by index: with the greater half h and the lesser l it is h * (h + 1) / 2 + l, so 2-5 is 15 +
 * 2 = 17.
 */
#include "sandbox/match/Board.h"

#include <gmock/gmock.h>

namespace sandbox {
namespace {

// A target of "-1" with side 0 stands for the first tile on an empty board. Otherwise the target
// is a tile already laid, and the side is 1 for its head or 2 for its tail.
struct Move {
    const char* tile;
    const char* target;
    int side;
};

// At most one double becomes a spinner, and it is the first one laid, whether or not it opens the
// board.
const BoardRules AllFives{.spinners = true, .maxSpinners = 1, .firstDoubleSpins = true};
// The default rules have no spinner, so a double has two ends like any other tile.
const BoardRules Block{};

// Lay returns the reason for a refusal, or an empty text on success. The check is an EXPECT
// because gtest's ASSERT macros can't be used in a function that returns a value.
Board Laid(const std::vector<Move>& moves, const BoardRules& rules) {
    Board board;
    for (const Move& move : moves) {
        const std::string why = board.Lay(*Tile::Parse(move.tile), move.target, move.side, rules);
        EXPECT_EQ(why, "") << move.tile << " on " << move.target;
    }
    return board;
}

// Keeps the order of OpenEnds(), which the tests compare too.
std::vector<std::string> OpenEndIds(const Board& board) {
    std::vector<std::string> ids;
    for (const BoardNode* node : board.OpenEnds())
        ids.push_back(node->tile.Id());
    return ids;
}

// Seventeen tiles around the double five, the spinner, with one arm in each direction. The double
// three (9) on the right arm has no "S", since the one spinner is taken.
constexpr const char* FourArms =
    "20SL(17L(23FL(26)))R(15FR(3R(12R(13FR(9R(24))))))U(16L(11FL(19F)))D(18FR(6FR(21R(25F))))";

TEST(SandboxTileTest, ReadsIndicesAndJokers) {
    EXPECT_EQ(Tile::Parse("0"), (Tile{0, 0, {}}));
    EXPECT_EQ(Tile::Parse("27"), (Tile{6, 6, {}}));
    EXPECT_EQ(Tile::Parse("17"), (Tile{2, 5, {}}));
    // A joker that has been given pips keeps its own name behind the index; a bare "J1" has no
    // pips yet.
    EXPECT_EQ(Tile::Parse("12J1"), (Tile{2, 4, "J1"}));
    EXPECT_EQ(Tile::Parse("J1"), Tile::Joker("J1"));
    EXPECT_EQ(Tile::Parse("J1")->Id(), "J1");
    // The order of the halves doesn't matter: 5 and 2 give the same tile as 2 and 5.
    EXPECT_EQ(Tile::FromPips(5, 2).Id(), "17");
    // 28 is one past the double six. "07" and " 1" would pass a lenient number reader, and "12J"
    // lacks the joker's number.
    for (const char* bad : {"", "28", "-1", "07", " 1", "12J", "J", "1x"})
        EXPECT_FALSE(Tile::Parse(bad)) << bad;
}

TEST(SandboxBoardTest, ReadsAndWritesTheTextForm) {
    for (const char* text : {"25L(19FL(20))R(23FR(17R(15FR(3))))", "25R(24FR(9SR(8F)))", FourArms, "20", "9S"}) {
        std::string error;
        const Board board = Board::Parse(text, error);
        EXPECT_EQ(error, "") << text;
        // Reading and writing back must give the same characters, so the text form has one
        // spelling for a board.
        EXPECT_EQ(board.Text(), text);
    }
    std::string error;
    EXPECT_EQ(Board::Parse("25R(24FR(9SR(8F)))", error).SpinnerCount(), 1);
    EXPECT_EQ(Board::Parse(FourArms, error).SpinnerCount(), 1);
    // Among these are an arm that is never closed, text after the end, an arm without a first
    // tile, and, last, a board that is complete but for one bracket.
    for (const char* bad : {"", "25L(", "25L(19", "25J", "99", "25L(19)x", "L(19)", "25R(24FR(9SR(8F))"}) {
        Board::Parse(bad, error);
        EXPECT_NE(error, "") << bad;
    }
}

TEST(SandboxBoardTest, ReadsNoMoreTilesThanThePlayersReaderTakes) {
    // Each tile laid on the last, so that the text nests as deep as it has tiles.
    const auto chain = [](int tiles) {
        // A chain of 3 is "0L(0L(0))". The same tile is repeated, which the reader accepts, so the
        // length isn't bound by the 28 tiles of a set.
        std::string text;
        for (int tile = 1; tile < tiles; ++tile)
            text += "0L(";
        return text + "0" + std::string(tiles - 1, ')');
    };
    std::string error;
    // Exactly at the limit, which still has to be read without an error.
    Board::Parse(chain(256), error);
    EXPECT_EQ(error, "");
    // One tile too many and far too many must end with the same error, however deep the brackets
    // go.
    for (const int tiles : {257, 21'000}) {
        Board::Parse(chain(tiles), error);
        EXPECT_EQ(error, "more than 256 tiles") << tiles;
    }
}

TEST(SandboxBoardTest, FindsOpenEndsAndTheirSum) {
    struct Case {
        const char* text;
        std::vector<std::string> ends;
        int sum;
    };
    // In the first case the double five at an end counts both halves, so 10 + 2 = 12. In the
    // second the spinner 9 is listed as open for its side arms but, covered on both ends, adds
    // nothing: 4 + 2 = 6.
    const Case cases[] = {
        {"25L(19FL(20))R(23FR(17R(15FR(3))))", {"3", "20"}, 12},
        {"25R(24FR(9SR(8F)))", {"25", "8", "9S"}, 6},
        {FourArms, {"24", "26", "19", "25"}, 20},
        {"17", {"17"}, 7},
        {"14", {"14"}, 8},
        {"12L(10)", {"12", "10"}, 4},
    };
    for (const auto& [text, ends, sum] : cases) {
        std::string error;
        const Board board = Board::Parse(text, error);
        std::vector<std::string> expected = ends;
        // Tile ids carry no spinner mark, so the "S" written in the table for the reader is taken
        // off before comparing.
        for (auto& id : expected)
            if (id == "9S")
                id = "9";
        EXPECT_EQ(OpenEndIds(board), expected) << text;
        EXPECT_EQ(board.EdgeSum(), sum) << text;
    }
}

// A move names just side 1 or 2, and the spinner's arms follow from the order: the first tile on
// side 1 goes left and the next one up, the first on side 2 goes right and the next one down.
TEST(SandboxBoardTest, LaysTilesAsThePlayersDo) {
    // Reversal, spinner arms and the one-spinner limit must come out exactly as the players write them.
    const Board fourArms = Laid({{"20", "-1", 0},
                                 {"17", "20", 1},
                                 {"15", "20", 2},
                                 {"16", "20", 1},
                                 {"18", "20", 2},
                                 {"23", "17", 1},
                                 {"26", "23", 1},
                                 {"3", "15", 2},
                                 {"12", "3", 2},
                                 {"13", "12", 2},
                                 {"9", "13", 2},
                                 {"24", "9", 2},
                                 {"11", "16", 1},
                                 {"19", "11", 1},
                                 {"6", "18", 2},
                                 {"21", "6", 2},
                                 {"25", "21", 2}},
                                AllFives);
    EXPECT_EQ(fourArms.Text(), FourArms);
    // A joker fits anywhere, so it has one placement for each of the four open ends.
    EXPECT_TRUE(fourArms.Placements(Tile::Joker("J1")).size() == 4);

    // The first double comes third here and still becomes the spinner.
    const Board lateSpinner = Laid({{"25", "-1", 0}, {"24", "25", 2}, {"9", "24", 2}, {"8", "9", 2}}, AllFives);
    EXPECT_EQ(lateSpinner.Text(), "25R(24FR(9SR(8F)))");
    // The same double five that spins under AllFives gets no "S" under the Block rules.
    EXPECT_EQ(Laid({{"20", "-1", 0}, {"15", "20", 1}}, Block).Text(), "20L(15)");
    // Jokers act by the pips they were given: J2 laid as a double five becomes the spinner, and
    // its text keeps the joker's name before the "S".
    EXPECT_EQ(Laid({{"17J1", "-1", 0}, {"20J2", "17J1", 2}}, AllFives).Text(), "17J1R(20J2S)");
}

TEST(SandboxBoardTest, OffersAndRefusesPlacements) {
    // A lone 2-5: its head shows the 2 and its tail the 5.
    const Board lone = Laid({{"17", "-1", 0}}, Block);
    auto sides = [&](const char* tile) {
        std::vector<int> found;
        for (const Placement& p : lone.Placements(*Tile::Parse(tile)))
            found.push_back(p.side);
        return found;
    };
    EXPECT_THAT(sides("15"), testing::ElementsAre(TailSide));
    EXPECT_THAT(sides("3"), testing::ElementsAre(HeadSide));
    // Fits both ends, head first. Placements looks at the pips alone and doesn't mind that this
    // tile is already on the board.
    EXPECT_THAT(sides("17"), testing::ElementsAre(HeadSide, TailSide));
    EXPECT_THAT(sides("27"), testing::IsEmpty());

    struct Case {
        const char* tile;
        const char* target;
        int side;
    };
    // In turn: no matching half, a target that isn't on the board, a side that doesn't exist, a
    // joker without pips, a first tile on a board that has one, and a 4-4 against the open 5.
    const Case wrong[] = {{"27", "17", 2}, {"8", "9", 1},  {"8", "17", 3},
                          {"J1", "17", 2}, {"8", "-1", 0}, {"14", "17", 2}};
    for (const auto& [tile, target, side] : wrong) {
        // A copy for each case, so that one move can't influence the next; the text check below
        // shows that a refused move changes nothing.
        Board board = lone;
        EXPECT_NE(board.Lay(*Tile::Parse(tile), target, side, Block), "") << tile << " on " << target;
        EXPECT_EQ(board.Text(), "17");
    }
    // The 1-5 is joined by its 5, which leaves the 1 open. The double five would match the covered
    // half, so pips alone must not decide.
    Board line = Laid({{"17", "-1", 0}, {"16", "17", 2}}, Block);
    EXPECT_NE(line.Lay(*Tile::Parse("20"), "16", 1, Block), "") << "a line tile takes a tile on its far end only";
}

TEST(SandboxBoardTest, ScoresAllFivesAndRoundsToFive) {
    struct Case {
        std::vector<Move> moves;
        int edgeSum;
        int score;
    };
    // A spinner counts both halves until both its ends are covered: 6 + 2 = 8 with one neighbour,
    // then 2 + 4 = 6 with two. A side arm adds its own end, 5 + 4 + 1 = 10. The score is the sum
    // if five divides it, and otherwise 0.
    const Case cases[] = {
        {{{"20", "-1", 0}}, 10, 10},
        {{{"20", "-1", 0}, {"15", "20", 1}}, 10, 10},
        {{{"25", "-1", 0}, {"11", "25", 1}}, 7, 0},
        {{{"25", "-1", 0}, {"22", "25", 2}}, 5, 5},
        {{{"9", "-1", 0}, {"8", "9", 1}}, 8, 0},
        {{{"9", "-1", 0}, {"8", "9", 1}, {"13", "9", 2}}, 6, 0},
        {{{"9", "-1", 0}, {"8", "9", 1}, {"13", "9", 2}, {"17", "8", 1}, {"7", "9", 1}}, 5 + 4 + 1, 10},
    };
    for (const auto& [moves, edgeSum, score] : cases) {
        const Board board = Laid(moves, AllFives);
        EXPECT_EQ(board.EdgeSum(), edgeSum) << board.Text();
        EXPECT_EQ(AllFivesScore(board.EdgeSum()), score) << board.Text();
    }
    // Rounds to the nearest multiple of five, unlike AllFivesScore, which gives 0 for 13.
    for (const auto& [points, rounded] : std::vector<std::pair<int, int>>{{13, 15}, {12, 10}, {0, 0}, {7, 5}, {8, 10}})
        EXPECT_EQ(RoundToFive(points), rounded) << points;
}

} // namespace
} // namespace sandbox
