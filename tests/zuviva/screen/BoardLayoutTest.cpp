/*
 * Checks the positions that LayOutBoard gives the tiles of a board, both on listed boards and on
 * many random ones. A board text or random game becomes a tree, the tree is re-rooted for display,
 * and the layout is computed from its root. Placements are looked up by a tile's unique index,
 * which is why the helpers take tree and layout together. With the default measures a tile is 1
 * wide and 2 long, and the helpers' geometry relies on that. Overlap and contact are checked
 * separately, since tiles pushed apart would pass the first check and fail the second.
 */
#include "zuviva/screen/board/BoardLayout.h"

#include "tests/zuviva/match/model/RandomBoard.h"

#include <glm/glm.hpp>
#include <gmock/gmock.h>
#include <optional>
#include <ranges>

namespace zuviva {
namespace {

// The temporary trees live until the whole return expression has been evaluated, so the root
// reference stays valid during the layout.
BoardLayout LayOut(std::string_view text, const BoardMeasures& measures = {}) {
    return LayOutBoard(*ZuvivaTree::StringToTree(text).CreateTempVisualTreeForCurrentMove().RootNode(), measures);
}

/// A line of different tiles, none of them a double, that goes on from one end of the root 0|1.
ZuvivaTree PlainLine(TileSide side, std::initializer_list<int> pips) {
    ZuvivaTree board = ZuvivaTree::StringToTree("1");
    ZuvivaNodePtr last = board.RootNode();
    for (const int pip : pips) {
        const int open = last->GetPip(side);
        const ZuvivaNodePtr next =
            Rules::MakeNodeForMatch({std::min(open, pip), std::max(open, pip)}, {last, side}, board, {});
        last->AddChild(next, side);
        last = next;
    }
    return board;
}

// Lists the centres in node order, root first, so a line comes out in the order in which it was
// laid.
std::vector<std::pair<float, float>> Places(const ZuvivaTree& board) {
    const BoardLayout layout = LayOutBoard(*board.RootNode(), {});
    std::vector<std::pair<float, float>> places;
    for (const ZuvivaNodePtr& node : board.GetNodes()) {
        const glm::vec3 position = layout.placements.at(node->Tile().UniqueIndex()).Position;
        places.emplace_back(position.x, position.y);
    }
    return places;
}

/// The centres of the halves of a tile, one unit square each, that show the given pip.
std::vector<glm::vec2> HalvesShowing(int pip, const ZuvivaTile& tile, const TilePlacementDetails& placement) {
    const float angle = glm::radians(static_cast<float>(placement.Rotation));
    // A vector of half a unit, the distance from a tile's centre to the centre of one half. At 0
    // degrees it is (0, 0.5), so the head is on top; at 90 degrees it is (-0.5, 0), so the head
    // points left. The tail lies the opposite way.
    const glm::vec2 towardsHead = glm::vec2(-std::sin(angle), std::cos(angle)) / 2.0F;

    std::vector<glm::vec2> halves;
    if (tile.Head() == pip)
        halves.push_back(glm::vec2(placement.Position) + towardsHead);
    if (tile.Tail() == pip)
        halves.push_back(glm::vec2(placement.Position) - towardsHead);
    return halves;
}

// Looks for a half of the tile and a half of its parent that show the shared pip and lie edge to
// edge. A double offers both halves, so up to four pairs are tried. The node must have a parent,
// which is why callers skip the root.
bool TouchesParentWithMatchingEnd(const ZuvivaNode& node, const BoardLayout& layout) {
    const int pip = node.GetPip(node.MatchType());
    const auto halvesOf = [&](const ZuvivaTile& tile) {
        return HalvesShowing(pip, tile, layout.placements.at(tile.UniqueIndex()));
    };

    for (const glm::vec2 own : halvesOf(node.Tile())) {
        for (const glm::vec2 parents : halvesOf(node.Parent()->Tile())) {
            const glm::vec2 gap = glm::abs(own - parents);
            // Unit squares touch when their centres are 1 apart along one axis and overlap along
            // the other. The sideways shift may reach 0.5, because a tile meets a double that
            // stands across the line at its middle: halves at (-1, 0) and (0, 0.5) have the gap
            // (1, 0.5).
            if (std::abs(std::max(gap.x, gap.y) - 1) < 0.01F && std::min(gap.x, gap.y) < 0.51F)
                return true;
        }
    }
    return false;
}

/// A tile that is not a double lies along the way its line goes on from it.
bool LiesAlongItsLine(const ZuvivaNode& node, const BoardLayout& layout) {
    const TilePlacementDetails& placement = layout.placements.at(node.Tile().UniqueIndex());
    const bool runsUpOrDown =
        placement.MatchDirection == Directions::Up || placement.MatchDirection == Directions::Down;
    // The orientation must agree with the direction: a line going on up or down needs a standing
    // tile, one going left or right a lying tile.
    return node.Tile().IsDouble() || placement.IsVertical() == runsUpOrDown;
}

/// Boards of every kind, shown as the screen shows them: with and without spinners, with jokers, and with one long
/// arm that winds round the board.
const std::vector<ZuvivaTree>& ManyRandomBoards() {
    // Built once on first use and then shared by the tests that need it: six kinds with 300 seeds
    // each, 1800 boards.
    static const std::vector<ZuvivaTree> boards = [] {
        const SpinnersSettings oneSpinner{.HasSpinners = true, .MaximumAllowed = 1};
        const std::vector<RandomBoardRules> kinds{
            {.variant = ZuvivaGameVariant::Block},
            {.variant = ZuvivaGameVariant::Draw, .jokers = 2},
            {.variant = ZuvivaGameVariant::AllFives, .spinners = oneSpinner},
            {.variant = ZuvivaGameVariant::AllFives, .spinners = oneSpinner, .jokers = 2},
            {.variant = ZuvivaGameVariant::Block, .keepsToOneArm = true},
            {.variant = ZuvivaGameVariant::AllFives, .spinners = oneSpinner, .keepsToOneArm = true},
        };
        std::vector<ZuvivaTree> made;
        for (const RandomBoardRules& rules : kinds)
            for (unsigned seed = 0; seed < 300; ++seed)
                made.push_back(PlayRandomBoard(seed, rules).CreateTempVisualTreeForCurrentMove());
        return made;
    }();
    return boards;
}

/// Two tiles that cover the same part of the table; tiles that only touch do not.
std::optional<std::string> FindOverlap(const ZuvivaTree& shown, const BoardLayout& layout) {
    const BoardMeasures measures;
    std::vector<std::pair<std::string, Bounds>> boxes;
    for (const ZuvivaNodePtr& node : shown.GetNodes()) {
        const std::string index = node->Tile().UniqueIndex();
        const Bounds box = Helper::GetTileBoundsByTileDetails(measures.tileSize, layout.placements.at(index));
        for (const auto& [other, otherBox] : boxes) {
            // The size of the common part; it is negative along an axis on which the boxes are
            // apart. Boxes from 0 to 2 and from 2 to 4 share 0, which stays below the tolerance.
            // Both axes must exceed it, and depth is ignored.
            const glm::vec3 common = glm::min(box.Max, otherBox.Max) - glm::max(box.Min, otherBox.Min);
            if (common.x > 0.01F && common.y > 0.01F)
                return other + " and " + index;
        }
        boxes.emplace_back(index, box);
    }
    return std::nullopt;
}

TEST(BoardLayout, NoTwoTilesOverlap) {
    // Collects the failures instead of stopping at the first, so the message shows how many of the
    // boards are affected.
    std::vector<std::string> overlapping;
    for (const ZuvivaTree& shown : ManyRandomBoards()) {
        if (const auto overlap = FindOverlap(shown, LayOutBoard(*shown.RootNode(), {})))
            overlapping.push_back(*overlap + " in " + shown.ToString());
    }
    EXPECT_THAT(overlapping, testing::IsEmpty()) << overlapping.size() << " of " << ManyRandomBoards().size();
}

TEST(BoardLayout, ALongArmThatComesRoundToAnotherTurnsBeforeIt) {
    // Boards on which an arm once ran into another arm, or into itself, at a corner of the board.
    const std::vector<std::string_view> boards{
        "15L(1FL(11FL(14L(25FL(24L(18FL(19L(10L(0L(3FL(23FL(27L(22L(2L(7FL(9L(6L(21FL(26L(20L(16L(4F)))))))))))))))))))"
        ")))R(17FR(5R(8R(13R(12F)))))",
        "23L(12FL(13L(7L(4FL(5L(8FL(9L(18FL(16L(22FL(27L(21L(6FL(24FL(26L(17L(3L(0L(10F)))))))))))))))))))R(25FR(19R("
        "15FR(1R(11R(14))))))",
        "27L(22L(1L(0L(10FL(13L(9L(18FL(20L(19L(11L(7FL(8L(5L(17FL(15L(3FL(12FL(14L(25FL(23L(4L(2))))))))))))))))))))))"
        "R(24FR(6FR(21R(26FR(16F)))))",
        "6L(1FL(11FL(14L(12J1L(17FL(18L(13FL(19FL(20L(16L(2L(7FL(9L(8L(5L(23FL(22L(4J2FL(3L(0L(21FL(26L(15L(10F))))))))"
        "))))))))))))))))R(24R(27R(25FR(12FR(4F)))))",
        "14SL(10L(0L(21FL(22L(7FL(9L(24FL(27L(25L(13L(6L(1FL(2L(4FL(23F)))))))))))))))R(12FR(3FR(15R(18FR(8FR(5R(17R("
        "20R(26)))))))))U(11)D(19R(16F))",
        "2SL(7FL(6L(21FL(27L(24L(13F))))))R(16R(15FR(3R(5R(17R(20R(18FR(9R(8FR(12R(25R(23FR(4FR(1FR(0R(10))))))))))))))"
        "))U(11FL(14L(19F)))D(22R(26F))",
        "0SL(15FL(17L(5L(3))))R(10R(13FR(9R(18R(19FR(14R(25R(27R(22FR(2R(7R(9J2R(6FR(1R(11R(12F))))))))))))))))U(21FL("
        "26L(20)))D(15J1R(16FR(4R(8R(24R(23F))))))",
        "5SL(3L(21FL(26L(17L(12FL(14L(13)))))))R(17J1R(20R(16FR(11R(25R(27R(24FR(9R(7FR(1FR(15R(19FR(10FR(0R(6)))))))))"
        "))))))U(4L(2J2L(2L(22FL(23)))))D(8R(18))",
    };
    for (const std::string_view text : boards) {
        const ZuvivaTree shown = ZuvivaTree::StringToTree(text).CreateTempVisualTreeForCurrentMove();
        const BoardLayout layout = LayOutBoard(*shown.RootNode(), {});

        EXPECT_EQ(FindOverlap(shown, layout), std::nullopt) << text;
        // The root comes first among the nodes and has no parent to touch.
        for (const ZuvivaNodePtr& node : shown.GetNodes() | std::views::drop(1))
            EXPECT_TRUE(TouchesParentWithMatchingEnd(*node, layout)) << node->Tile().UniqueIndex() << " in " << text;
    }
}

TEST(BoardLayout, BothEndsOfALineWindCounterClockwise) {
    // Lying tiles advance by their length of 2. The one at (10, 0) covers x from 9 to 11, so the
    // first standing tile sits above its outer half at x 10.5, and its centre is 0.5 + 1 = 1.5 up.
    // Two standing tiles end at y 4.5, where the line lies down again at y 5 and runs back to the
    // left.
    const std::vector<std::pair<float, float>> tailEnd{{0, 0},  {2, 0},      {4, 0},      {6, 0},  {8, 0},
                                                       {10, 0}, {10.5, 1.5}, {10.5, 3.5}, {10, 5}, {8, 5}};
    EXPECT_EQ(Places(PlainLine(TileSide::TAIL, {2, 3, 4, 5, 6, 0, 2, 4, 6})), tailEnd);

    auto headEnd = tailEnd;
    // The head end is the same path turned by half a turn about the root, so both coordinates
    // change sign. The root's -0 still compares equal to 0.
    for (auto& [x, y] : headEnd)
        std::tie(x, y) = std::pair(-x, -y);
    EXPECT_EQ(Places(PlainLine(TileSide::HEAD, {2, 3, 4, 5, 6, 1, 3, 5, 0})), headEnd);
}

TEST(BoardLayout, ALateSpinnerBecomesTheCentreAndItsArmsTurnAtTheirSecondTile) {
    const BoardLayout layout = LayOut("18R(20SR(26)U(16L(1))D(17FR(12)))");

    EXPECT_EQ(layout.placements.at("20").Position, glm::vec3(0));
    EXPECT_EQ(layout.placements.at("20").Rotation, TileRotation::Vertical);
    // The spinner stands, so it reaches 0.5 to the side and 1 upwards. Half a tile length more
    // puts the lying 18 at -1.5 and the standing 16 at 2.
    EXPECT_EQ(layout.placements.at("18").Position, glm::vec3(-1.5, 0, 0));
    EXPECT_EQ(layout.placements.at("16").Position, glm::vec3(0, 2, 0));
    EXPECT_EQ(layout.placements.at("1").MatchDirection, Directions::Left);
    EXPECT_EQ(layout.placements.at("12").MatchDirection, Directions::Right);
    // The lying neighbours reach 2.5 to either side, and the arms reach 3 up and down. The turned
    // second tiles stay inside that frame, leaving 5 by 6.
    EXPECT_EQ(layout.treeBounds.Size(), glm::vec3(5, 6, 0));
}

TEST(BoardLayout, EveryTileTouchesItsParentWithTheMatchingEndAndLiesAlongItsLine) {
    for (const ZuvivaTree& shown : ManyRandomBoards()) {
        const BoardLayout layout = LayOutBoard(*shown.RootNode(), {});

        for (const ZuvivaNodePtr& node : shown.GetNodes() | std::views::drop(1)) {
            // Stops at the first failure, since one broken rule would otherwise repeat its message
            // over many of the shared boards.
            ASSERT_TRUE(TouchesParentWithMatchingEnd(*node, layout))
                << node->Tile().UniqueIndex() << " in " << shown.ToString();
            ASSERT_TRUE(LiesAlongItsLine(*node, layout)) << node->Tile().UniqueIndex() << " in " << shown.ToString();
        }
    }
}

// Without jokers two doubles cannot be neighbours: each double exists once in the set, and
// different doubles share no pip. A joker laid as 5|5 can follow the real 5|5, as 20J1 follows 20
// in the first board, and then two doubles need room in the same line.
TEST(BoardLayout, WhereAJokerMakesTwoDoublesMeetTheyTouchAndTheLineGoesOnAlongItself) {
    // Boards on which a joker laid as a double met another double, in a line, at a corner or both, and the next
    // tile stood off it or lay across its own line.
    const std::vector<std::string_view> boards{
        "19L(25FL(23L(3L(6FL(9L(18FL(20L(20J1L(16L(2L(11FL(10L(0L(1FL(4FL(5))))))))))))))))R(20J2R(17FR(8R(7FR(22R(27R("
        "24FR(13R(14R(12F))))))))))",
        "25L(13L(6L(0L(10FL(12L(8FL(18FL(17L(3L(21FL(23L(5))))))))))))R(27R(22FR(11R(12J1FR(4FR(7R(9R(9J2R(24R(26FR("
        "16FR("
        "2R(1FR(15R(19FR(14))))))))))))))))",
        "10L(1FL(4FL(12FL(13L(18FL(20L(20J2L(26FL(21L(0L(3F)))))))))))R(11FR(16R(17FR(5R(4J1FR(22R(27R(24FR(8FR(23R("
        "25FR("
        "14R(19R(15FR(6R(9R(7FR(2))))))))))))))))))",
        "2L(4FL(5L(17J1FL(16L(1L(6FL(8L(3L(15FL(18L(13FL(10L(0L(21F))))))))))))))R(7R(24R(27R(23FR(12R(14J2R(14R(25R("
        "26FR("
        "19FR(11FR(22))))))))))))",
        "22L(11FL(12L(5L(3L(10FL(19FL(20)))))))R(25FR(13FR(18R(18J2FR(9R(9J1R(6FR(0R(15R(16FR(2R(4R(23R(26FR(17FR(8R("
        "24R("
        "21FR(1R(7))))))))))))))))))))",
        "0L(1FL(7FL(24FL(26L(16L(2L(2J1L(22FL(21L(10FL(14)))))))))))R(15R(19FR(12FR(8R(9R(6FR(3R(12J2R(13FR(18R(20R("
        "17FR("
        "4FR(11R(25R(27R(23FR(5))))))))))))))))))",
        "0L(1FL(11FL(10L(21FL(23L(5L(12F)))))))R(15R(18FR(9R(8FR(17R(19FR(14R(14J2R(13FR(24R(22FR(2R(16J1R(26R(27R(25F)"
        "))"
        ")))))))))))))",
        "5SL(23J1FL(27L(24L(18F))))R(17R(26R(22FR(16))))U(4L(2L(11FL(14L(10L(3FL(12F)))))))D(8R(9R(13R(19R(20R(15FR("
        "0J2R("
        "0R(21R(25F))))))))))",
        "2SL(22FL(24L(13FL(14L(19FL(20L(20J2L(17L(23F)))))))))R(1FR(15R(16FR(4R(5R(3FR(6R(18R(18J1FR(8FR(12R(25))))))))"
        ")))"
        ")U(11FL(10L(21FL(27L(26)))))D(7R(9))",
        "0SL(1FL(22FL(24L(18FL(19L(11L(2J2L(2L(16FL(17L(4L(7FL(9)))))))))))))R(6R(13R(12FR(23R(25FR(14R(10FR(21R(27R("
        "23J1"
        "FR(5)))))))))))U(15FL(20L(26F)))D(3R(8))",
        "20SL(16L(16J1FL(18L(9L(13FL(14L(14J2L(11))))))))R(15FR(3R(23R(25FR(12FR(5R(4FR(2R(7R(6FR(0R(10R(19))))))))))))"
        ")U("
        "17L(8FL(24FL(21L(1FL(22FL(27)))))))D(26)",
        "2SL(22FL(24L(6L(3FL(23FL(26L(20L(20J1L(15L(0))))))))))R(4R(5R(12R(10F))))U(1L(21FL(25L(13L(8L(17FL(19L(11L("
        "7FL("
        "18F))))))))))D(16R(26J2R(27)))",
        "14SL(11L(1L(21FL(27J1L(22L(16FL(20L(15L(0L(3FL(17FL(26FL(27)))))))))))))R(13FR(24R(23FR(8R(7FR(4R(5J2R(5R(12R("
        "25)"
        ")))))))))U(19FL(18))D(10FR(6R(9)))",
        "0SL(21FL(24L(8L(4L(7FL(18FL(20L(20J2L(15L(0J1L(6F)))))))))))R(3R(12R(13FR(9))))D(1R(2R(16R(17FR(5R(23R(27R("
        "25FR("
        "19R(26R(22FR(11R(14R(10F))))))))))))))",
        "9SL(8L(23FL(26L(20L(17L(5))))))R(13R(19R(16FR(7R(6FR(1R(2R(11R(25R(27R(24F)))))))))))U(18J1FL(15L(3FL(12FL("
        "14L("
        "10L(0L(0J2L(21FL(22L(4F)))))))))))D(18)",
    };
    for (const std::string_view text : boards) {
        const ZuvivaTree shown = ZuvivaTree::StringToTree(text).CreateTempVisualTreeForCurrentMove();
        const BoardLayout layout = LayOutBoard(*shown.RootNode(), {});

        EXPECT_EQ(FindOverlap(shown, layout), std::nullopt) << text;
        for (const ZuvivaNodePtr& node : shown.GetNodes() | std::views::drop(1)) {
            EXPECT_TRUE(TouchesParentWithMatchingEnd(*node, layout)) << node->Tile().UniqueIndex() << " in " << text;
            EXPECT_TRUE(LiesAlongItsLine(*node, layout)) << node->Tile().UniqueIndex() << " in " << text;
        }
    }

    // The first board, where its head end turns at the bottom left after the double 5|5: the joker 5|5 turns the
    // corner standing beside it, and 1|5 goes on lying.
    const BoardLayout layout = LayOut(boards.front());
    // The centres are 1.5 apart, half the length of a lying tile plus half the width of a standing
    // one. So 20 ends at x -8.5 where the joker begins, and the joker ends at x -7.5 where 16
    // begins.
    EXPECT_EQ(layout.placements.at("20").Position, glm::vec3(-9.5, -3.5, 0));
    EXPECT_EQ(layout.placements.at("20J1").Position, glm::vec3(-8, -3.5, 0));
    EXPECT_TRUE(layout.placements.at("20J1").IsVertical());
    EXPECT_EQ(layout.placements.at("20J1").MatchDirection, Directions::Right);
    EXPECT_EQ(layout.placements.at("16").Position, glm::vec3(-6.5, -3.5, 0));
    EXPECT_FALSE(layout.placements.at("16").IsVertical());
}

TEST(BoardLayout, KeepsItsShapeAtAnyScaleAndPosition) {
    const BoardMeasures measures{.tileSize = {0.37F, 0.74F, 0.1F}, .rootTilePosition = {3.3F, -1.7F, 9}};

    for (unsigned seed = 0; seed < 50; ++seed) {
        const std::string board = PlayRandomBoard(seed).ToString();
        const BoardLayout scaled = LayOut(board, measures);

        for (const auto& [index, placement] : LayOut(board).placements) {
            const glm::vec3 expected = measures.rootTilePosition + placement.Position * measures.tileSize.x;
            // A small distance is allowed because the scaled sums are rounded differently in float
            // arithmetic.
            ASSERT_LT(glm::distance(scaled.placements.at(index).Position, expected), 0.001F) << board;
        }
    }
}

} // namespace
} // namespace zuviva
