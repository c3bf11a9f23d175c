#include "zuviva/screen/board/BoardLayout.h"

#include "tests/zuviva/match/RandomBoard.h"

#include <glm/glm.hpp>
#include <gmock/gmock.h>
#include <ranges>

namespace zuviva {
namespace {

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
    const glm::vec2 towardsHead = glm::vec2(-std::sin(angle), std::cos(angle)) / 2.0F;

    std::vector<glm::vec2> halves;
    if (tile.Head() == pip)
        halves.push_back(glm::vec2(placement.Position) + towardsHead);
    if (tile.Tail() == pip)
        halves.push_back(glm::vec2(placement.Position) - towardsHead);
    return halves;
}

bool TouchesParentWithMatchingEnd(const ZuvivaNode& node, const BoardLayout& layout) {
    const int pip = node.GetPip(node.MatchType());
    const auto halvesOf = [&](const ZuvivaTile& tile) {
        return HalvesShowing(pip, tile, layout.placements.at(tile.UniqueIndex()));
    };

    for (const glm::vec2 own : halvesOf(node.Tile())) {
        for (const glm::vec2 parents : halvesOf(node.Parent()->Tile())) {
            const glm::vec2 gap = glm::abs(own - parents);
            if (std::abs(std::max(gap.x, gap.y) - 1) < 0.01F && std::min(gap.x, gap.y) < 0.51F)
                return true;
        }
    }
    return false;
}

TEST(BoardLayout, BothEndsOfALineWindCounterClockwise) {
    const std::vector<std::pair<float, float>> tailEnd{{0, 0},  {2, 0},      {4, 0},      {6, 0},  {8, 0},
                                                       {10, 0}, {10.5, 1.5}, {10.5, 3.5}, {10, 5}, {8, 5}};
    EXPECT_EQ(Places(PlainLine(TileSide::TAIL, {2, 3, 4, 5, 6, 0, 2, 4, 6})), tailEnd);

    auto headEnd = tailEnd;
    for (auto& [x, y] : headEnd)
        std::tie(x, y) = std::pair(-x, -y);
    EXPECT_EQ(Places(PlainLine(TileSide::HEAD, {2, 3, 4, 5, 6, 1, 3, 5, 0})), headEnd);
}

TEST(BoardLayout, ALateSpinnerBecomesTheCentreAndItsArmsTurnAtTheirSecondTile) {
    const BoardLayout layout = LayOut("18R(20SR(26)U(16L(1))D(17FR(12)))");

    EXPECT_EQ(layout.placements.at("20").Position, glm::vec3(0));
    EXPECT_EQ(layout.placements.at("20").Rotation, TileRotation::Vertical);
    EXPECT_EQ(layout.placements.at("18").Position, glm::vec3(-1.5, 0, 0));
    EXPECT_EQ(layout.placements.at("16").Position, glm::vec3(0, 2, 0));
    EXPECT_EQ(layout.placements.at("1").MatchDirection, Directions::Left);
    EXPECT_EQ(layout.placements.at("12").MatchDirection, Directions::Right);
    EXPECT_EQ(layout.treeBounds.Size(), glm::vec3(5, 6, 0));
}

TEST(BoardLayout, EveryTileTouchesItsParentWithTheMatchingEnd) {
    for (unsigned seed = 0; seed < 300; ++seed) {
        const ZuvivaTree shown = PlayRandomBoard(seed).CreateTempVisualTreeForCurrentMove();
        const BoardLayout layout = LayOutBoard(*shown.RootNode(), {});

        for (const ZuvivaNodePtr& node : shown.GetNodes() | std::views::drop(1))
            ASSERT_TRUE(TouchesParentWithMatchingEnd(*node, layout))
                << node->Tile().UniqueIndex() << " in " << shown.ToString();
    }
}

TEST(BoardLayout, KeepsItsShapeAtAnyScaleAndPosition) {
    const BoardMeasures measures{.tileSize = {0.37F, 0.74F, 0.1F}, .rootTilePosition = {3.3F, -1.7F, 9}};

    for (unsigned seed = 0; seed < 50; ++seed) {
        const std::string board = PlayRandomBoard(seed).ToString();
        const BoardLayout scaled = LayOut(board, measures);

        for (const auto& [index, placement] : LayOut(board).placements) {
            const glm::vec3 expected = measures.rootTilePosition + placement.Position * measures.tileSize.x;
            ASSERT_LT(glm::distance(scaled.placements.at(index).Position, expected), 0.001F) << board;
        }
    }
}

} // namespace
} // namespace zuviva
