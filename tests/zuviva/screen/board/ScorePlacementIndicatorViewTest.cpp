/*
 * Checks the score badges that stand at the ends where a tile could go: when they show, when they
 * turn green, and where they stand. The handler sits on the same node as a real board view and
 * takes its positions from the tiles laid there, so a board must be laid out before badges are
 * asked for. Points come from a function the test supplies, which keeps the rules' own scoring out
 * of the results. Badges are kept and reused between showings, and one showing has to be taken
 * down before the next can take effect.
 */
#include "zuviva/screen/board/ScorePlacementIndicatorView.h"

#include "tests/zuviva/screen/hud/HudFixture.h"
#include "zuviva/match/model/board/ZuvivaTree.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/tiles/TileViewFactory.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class ScorePlacementIndicatorViewTest : public testing::HudTest {
protected:
    void SetUp() override {
        testing::HudTest::SetUp();
        auto node = engine::Node::Create("Board");
        board = node->AddComponent<BoardView>();
        board->SetFactory(factory);
        handler = node->AddComponent<ScorePlacementIndicatorViewHandler>();
        // The last argument maps a place on the board to one on the canvas. Returning it unchanged
        // lets badge positions be compared directly with the tiles' world positions.
        handler->Setup(
            [this](const engine::Ref<engine::Node>& parent) {
                return library.Instantiate("zuviva/screen/score_indicator", parent);
            },
            canvas, [](glm::vec3 world) { return world; });
    }
    void TearDown() override {
        // The handler goes with the board's node, and both go before the base fixture takes down
        // the canvas and services they use.
        board->GetNode()->Destroy();
        testing::HudTest::TearDown();
    }
    /// Lays `text` out on the board and gives its tree.
    ZuvivaTree Lay(const std::string& text) {
        ZuvivaTree tree = ZuvivaTree::StringToTree(text);
        // The tiles are made first, then their places are worked out, and the move puts them
        // there. It runs without animation and with no duration, so its flow can be dropped and no
        // frames are needed.
        board->InstantiateAllTilesFromTreeAndAddToBoardTiles(*tree.RootNode());
        board->FillTilePlacementDetailsForNodesInTree(tree.RootNode());
        static_cast<void>(board->MoveBoardTilesToNewPositions(false, 0));
        return tree;
    }
    // The map is copied into the function, so it may outlive the call. Asking for a side that is
    // not listed throws, which exposes a handler that scores a match it was not given.
    static std::function<int(const ZuvivaMatch&)> Scores(std::map<TileSide, int> bySide) {
        return [bySide](const ZuvivaMatch& match) { return bySide.at(match.Type); };
    }

    std::shared_ptr<TileViewFactory> factory = std::make_shared<TileViewFactory>(nullptr, nullptr);
    engine::Ref<BoardView> board;
    engine::Ref<ScorePlacementIndicatorViewHandler> handler;
};

TEST_F(ScorePlacementIndicatorViewTest, BadgesAreGreenOnlyForPointsThatCountAndOnlyInAllFives) {
    const ZuvivaTree tree = Lay("8");
    const ZuvivaNodePtr root = tree.RootNode();
    const std::vector<ZuvivaMatch> both{{root, TileSide::HEAD}, {root, TileSide::TAIL}};
    struct Case {
        int divider;
        int head, tail;
        bool headGreen, tailGreen;
    };
    // With divider 5, 10 and 15 count, 7 does not, and neither does 0, although 5 divides it. With
    // -1 every score above nothing counts, so 7 is green and 0 is not. With 0 none count, not even
    // 10.
    for (const Case& c : {Case{5, 10, 7, true, false}, Case{5, 0, 15, false, true}, Case{-1, 7, 0, true, false},
                          Case{0, 10, 5, false, false}}) {
        handler->ShowScoreIndicators(both, Scores({{TileSide::HEAD, c.head}, {TileSide::TAIL, c.tail}}),
                                     ZuvivaGameVariant::AllFives, c.divider);
        ASSERT_EQ(handler->Indicators().size(), 2U);
        const auto& [head, onHead] = handler->Indicators()[0];
        const auto& [tail, onTail] = handler->Indicators()[1];
        EXPECT_EQ(head->Score, c.head);
        EXPECT_EQ(head->IsGiving(), c.headGreen) << c.divider << " " << c.head;
        EXPECT_EQ(tail->Score, c.tail);
        EXPECT_EQ(tail->IsGiving(), c.tailGreen) << c.divider << " " << c.tail;
        // Needed before the next case, since a showing is ignored while badges are still up.
        handler->DisableIndicators();
        Run(0.3);
        EXPECT_FALSE(head->GetNode()->ActiveSelf()) << "hidden once its out clip has played";
    }
    EXPECT_EQ(handler->Indicators().size(), 2U) << "badges are made once and reused";

    // Both scores would be green in All Fives, so the variant alone keeps the badges away.
    handler->ShowScoreIndicators(both, Scores({{TileSide::HEAD, 10}, {TileSide::TAIL, 5}}), ZuvivaGameVariant::Block,
                                 5);
    EXPECT_FALSE(handler->IsShowingIndicators());
    EXPECT_FALSE(handler->Indicators()[0].first->GetNode()->ActiveSelf());
}

// The second call differs in side and score, so either one leaking through would show as a second
// badge or as a 10.
TEST_F(ScorePlacementIndicatorViewTest, ASecondShowWhileBadgesAreUpChangesNothing) {
    const ZuvivaTree tree = Lay("8");
    const ZuvivaNodePtr root = tree.RootNode();
    handler->ShowScoreIndicators({{root, TileSide::HEAD}}, Scores({{TileSide::HEAD, 5}}), ZuvivaGameVariant::AllFives,
                                 5);
    handler->ShowScoreIndicators({{root, TileSide::TAIL}}, Scores({{TileSide::TAIL, 10}}), ZuvivaGameVariant::AllFives,
                                 5);
    ASSERT_EQ(handler->Indicators().size(), 1U);
    EXPECT_EQ(handler->Indicators()[0].first->Score, 5);
}

TEST_F(ScorePlacementIndicatorViewTest, ABadgeStandsBeyondItsEndOnTheSideTheNextTileWouldGo) {
    // 5|5 as a spinner root with one arm: its head end faces left, its tail end right; 6|2 off the tail's arm.
    const ZuvivaTree lone = Lay("20S");
    const ZuvivaNodePtr spinner = lone.RootNode();
    const auto tile = board->TryGetTileViewFromBoard(spinner->Tile().UniqueIndex());
    const glm::vec3 centre = tile->GetNode()->WorldPosition();
    // The head and tail results must mirror each other about the tile's centre, which catches a
    // swapped side or a gap added in the wrong direction.
    const glm::vec3 left = handler->CalculateIndicatorPosition({spinner, TileSide::HEAD});
    const glm::vec3 right = handler->CalculateIndicatorPosition({spinner, TileSide::TAIL});
    EXPECT_NEAR(left.y, centre.y, 1e-4) << "a double's badge is level with its centre";
    EXPECT_NEAR(right.y, centre.y, 1e-4);
    EXPECT_NEAR(centre.x - left.x, GameplayTileView::Size.x / 2 + handler->DistanceFromTile, 1e-4)
        << "the spinner stands upright: half its width, then the gap";
    EXPECT_NEAR(right.x - centre.x, GameplayTileView::Size.x / 2 + handler->DistanceFromTile, 1e-4);
}

} // namespace
} // namespace zuviva
