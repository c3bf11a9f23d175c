/*
 * Checks the board tree by reading boards from text, laying or removing tiles and comparing the
 * text that comes back. In that text a number is a tile, S marks a spinner, F a reversed tile, and
 * L, R, U and D open bracketed arms. L hangs on the head side and R on the tail side; U and D are
 * a spinner's further arms, reached through the same two sides once the line has passed it. Nodes
 * are shared pointers, so AddChild on a node from FindNode changes what the board prints.
 */
#include "zuviva/match/model/board/ZuvivaTree.h"

#include "tests/zuviva/match/model/RandomBoard.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

// The spinner 5|5 has open pips 5 on arm L, 6 on R, 5 on U and 4 on D. They add up to 20, yet give
// only three distinct pips because 5 occurs twice.
constexpr std::string_view FOUR_ARMS =
    "20SL(17L(23FL(26)))R(15FR(3R(12R(13FR(9R(24))))))U(16L(11FL(19F)))D(18FR(6FR(21R(25F))))";

// Joins the tiles in the order GetEdges returns them, so a change of that order fails the
// comparisons as well.
std::string EdgeTiles(const ZuvivaTree& board) {
    std::string text;
    for (const ZuvivaNodePtr& edge : board.GetEdges())
        text += (text.empty() ? "" : " ") + edge->Tile().ToString();
    return text;
}

ZuvivaNodePtr Regular(int head, int tail, bool isReversed = false) {
    return std::make_shared<RegularZuvivaNode>(ZuvivaTile(head, tail), isReversed);
}

TEST(ZuvivaTree, FindsAndCountsTheOpenEnds) {
    struct Case {
        std::string_view text;
        std::string edges;
        std::set<int> pips;
        int sum;
    };
    // A double at an open end counts both halves: in 20SR(26) the 5|5 gives 10 and the 5|6 gives
    // 6, together 16. Once the line has passed a spinner, as with 3|3 in the sixth case, it is
    // still listed as an edge but adds nothing, leaving 4 + 2 = 6.
    const std::vector<Case> cases{
        {"18", "3|5", {3, 5}, 8},
        {"14", "4|4", {4}, 8},
        {"12L(4)", "2|4 1|2", {1, 4}, 5},
        {"20SR(26)", "5|5 5|6", {5, 6}, 16},
        {"25L(19FL(20))R(23FR(17R(15FR(3))))", "0|2 5|5", {2, 5}, 12},
        {"25R(24FR(9SR(8F)))", "4|6 2|3 3|3", {2, 3, 4}, 6},
        {FOUR_ARMS, "3|6 5|6 4|5 4|6", {4, 5, 6}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ZuvivaTree board = ZuvivaTree::StringToTree(c.text);
        EXPECT_EQ(board.ToString(), c.text);
        EXPECT_EQ(EdgeTiles(board), c.edges);
        EXPECT_EQ(board.GetEdgesPips(), c.pips);
        EXPECT_EQ(board.GetTotalEdgesSum(), c.sum);
    }
}

TEST(ZuvivaTree, ABoardReadBackPlaysLikeTheOneThatWasLaid) {
    for (unsigned seed = 0; seed < 100; ++seed) {
        const ZuvivaTree laid = PlayRandomBoard(seed);
        const ZuvivaTree read = ZuvivaTree::StringToTree(laid.ToString());
        ASSERT_EQ(read.ToString(), laid.ToString());
        ASSERT_EQ(EdgeTiles(read), EdgeTiles(laid));
        ASSERT_EQ(read.GetTotalEdgesSum(), laid.GetTotalEdgesSum());
    }
}

// In 20JSSL the first S belongs to the joker id JS and only the second marks a spinner, while the
// F of 17JF is all id and no mark. Lookup needs the whole index, so 15 does not find 15J1.
TEST(ZuvivaTree, ReadsJokersWhoseIdLooksLikeAMark) {
    const ZuvivaTree board = ZuvivaTree::StringToTree("20JSSL(17JF)R(15J1F)");

    EXPECT_TRUE(board.FindNode("20JS")->IsSpinner());
    EXPECT_FALSE(board.FindNode("17JF")->IsReversed());
    EXPECT_TRUE(board.FindNode("15J1")->IsReversed());
    EXPECT_EQ(board.FindNode("15"), nullptr);
}

TEST(ZuvivaTree, CountsEverySpinnerThatItReads) {
    EXPECT_EQ(ZuvivaTree::StringToTree("13L(9SL(7)U(8))R(14SR(25))").SpinnerCount(), 2);
}

TEST(ZuvivaTree, RefusesMalformedText) {
    for (const char* text : {"", "25L(", "25L()", "25J", "25L(99)", "x"})
        EXPECT_ANY_THROW(ZuvivaTree::StringToTree(text)) << text;

    // Three characters open one level, so this nests 20,000 arms. The reader has to refuse such
    // depth with an exception, since recursion that deep could exhaust the stack.
    std::string runaway;
    while (runaway.size() < 60'000)
        runaway += "0L(";
    EXPECT_THROW(ZuvivaTree::StringToTree(runaway + "0"), std::invalid_argument);
}

// While only the parent touches the spinner, just the opposite side is free. The tile laid there
// frees both sides again, now meaning the arms: HEAD leads to U and TAIL to D. With both arms
// taken nothing fits, not even 0|5 with its matching pip.
TEST(ZuvivaTree, ASpinnerOpensItsArmsOnceTheLineHasPassedIt) {
    const ZuvivaTree board = ZuvivaTree::StringToTree("18R(20S)");
    const ZuvivaNodePtr spinner = board.FindNode("20");
    EXPECT_EQ(spinner->GetFreeSides(), TileSide::TAIL);

    spinner->AddChild(Regular(5, 6), TileSide::TAIL);
    EXPECT_EQ(spinner->GetFreeSides(), TileSide::BOTH);

    spinner->AddChild(Regular(1, 5), TileSide::HEAD);
    EXPECT_EQ(spinner->GetFreeSides(), TileSide::TAIL);

    spinner->AddChild(Regular(2, 5, true), TileSide::TAIL);
    EXPECT_EQ(board.ToString(), "18R(20SR(26)U(16)D(17F))");
    EXPECT_EQ(ZuvivaTree::GetPossibleMatch(spinner, ZuvivaTile(0, 5)), std::nullopt);
}

TEST(ZuvivaTree, ATileThatDoesNotFitChangesNothing) {
    const ZuvivaTree board = ZuvivaTree::StringToTree("4R(12)");

    EXPECT_THAT([&] { board.RootNode()->AddChild(Regular(3, 5), TileSide::HEAD); },
                ThrowsMessage<std::invalid_argument>(StrEq("No head match")));
    EXPECT_THAT([&] { board.FindNode("12")->AddChild(Regular(3, 5), TileSide::TAIL); },
                ThrowsMessage<std::invalid_argument>(StrEq("No tail match")));
    // The pip 2 would match here, but the head of 2|4 already faces its parent, so the side itself
    // is refused.
    EXPECT_THAT([&] { board.FindNode("12")->AddChild(Regular(0, 2), TileSide::HEAD); },
                ThrowsMessage<std::invalid_argument>(StrEq("Not match node 2|4 to 0|2")));
    EXPECT_EQ(board.ToString(), "4R(12)");
}

TEST(ZuvivaTree, AJokerFitsEveryFreeEnd) {
    const ZuvivaTree board = ZuvivaTree::StringToTree("25R(24FR(9SR(8F)))");

    EXPECT_THAT(board.GetAllPossibleMatches(ZuvivaTileFactory::CreateBlankJoker("J1")),
                ElementsAre(ZuvivaMatch{board.RootNode(), TileSide::HEAD},
                            ZuvivaMatch{board.FindNode("8"), TileSide::TAIL},
                            ZuvivaMatch{board.FindNode("9"), TileSide::HEAD},
                            ZuvivaMatch{board.FindNode("9"), TileSide::TAIL}));
}

TEST(ZuvivaTree, ReRootsAtTheSpinnerAndLeavesTheLiveBoardAlone) {
    // A root that is already a spinner stays, as does a board without one. Otherwise the path from
    // the old root to the spinner is turned round: 25 was the parent of 24 and becomes its child.
    // Of the two spinners in the third case, 14 becomes the root.
    const std::vector<std::pair<std::string_view, std::string_view>> cases{
        {"25R(24FR(9SR(8F)))", "9SL(24FL(25))R(8F)"},
        {"13L(9SL(7)U(8)D(18))R(25R(27))", "9SL(7)R(13R(25R(27)))U(8)D(18)"},
        {"13L(9SL(7)U(8))R(14SR(25))", "14SL(13L(9SL(7)U(8)))R(25)"},
        {"12L(4)", "12L(4)"},
        {FOUR_ARMS, FOUR_ARMS},
    };
    for (const auto& [live, shown] : cases) {
        const ZuvivaTree board = ZuvivaTree::StringToTree(live);
        EXPECT_EQ(board.CreateTempVisualTreeForCurrentMove().ToString(), shown);

        // Turning the path round on shared nodes would leave wrong parents on the live board,
        // which its text alone might not show.
        for (const ZuvivaNodePtr& node : board.GetNodes())
            for (const ZuvivaNodePtr& child : node->GetChildren())
                EXPECT_EQ(child->Parent(), node) << live;
    }
}

TEST(ZuvivaTree, TakesAProvisionalTileOffAgain) {
    ZuvivaTree board = ZuvivaTree::StringToTree("20SL(17)R(26)U(16J1)");
    // The copy must own its nodes, because the removal below may not reach it.
    const ZuvivaTree before = board.GetCopyOfCurrentTree();

    EXPECT_TRUE(board.RemoveNodeFromTree(*board.FindNode("16J1")));

    EXPECT_EQ(board.ToString(), "20SL(17)R(26)");
    EXPECT_EQ(before.ToString(), "20SL(17)R(26)U(16J1)");

    // The root cannot be taken off; the call reports false and leaves the board as it was.
    EXPECT_FALSE(board.RemoveNodeFromTree(*board.RootNode()));
    EXPECT_EQ(board.ToString(), "20SL(17)R(26)");
}

TEST(ZuvivaTree, ABoardReadBackOnReconnectionPlaysOnWithItsSpinner) {
    const ZuvivaTree board = ZuvivaTree::StringToTree("25R(24FR(9SR(8F)))");
    const ZuvivaNodePtr spinner = board.FindNode("9");
    ASSERT_EQ(board.SpinnerCount(), 1);
    EXPECT_EQ(spinner->GetFreeSides(), TileSide::BOTH);

    // The spinner read from the text uses up the limit of one, so the double 2|2 becomes a plain
    // tile.
    const SpinnersSettings oneSpinner{.HasSpinners = true, .MaximumAllowed = 1};
    const ZuvivaMatch onTail{board.FindNode("8"), TileSide::TAIL};
    EXPECT_FALSE(Rules::MakeNodeForMatch({2, 2}, onTail, board, oneSpinner)->IsSpinner());

    spinner->AddChild(Rules::MakeNodeForMatch({3, 5}, {spinner, TileSide::HEAD}, board, oneSpinner), TileSide::HEAD);
    EXPECT_EQ(board.ToString(), "25R(24FR(9SR(8F)U(18F)))");
    EXPECT_TRUE(board.FindNode("18")->IsUpOrDownChildOfSpinner());
    EXPECT_EQ(board.CreateTempVisualTreeForCurrentMove().ToString(), "9SL(24FL(25))R(8F)U(18F)");
}

} // namespace
} // namespace zuviva
