/*
 * Plays whole moves on a real board view and camera, then reads back what a player would see: tile
 * places and directions, glows, open-end marks and the width of the view. The rules' tree holds
 * the match and the view holds the drawing, so a move has to change the tree first, then hand the
 * view a visual tree made from it for the layout, and then let a tile fly in. Flights, slides and
 * camera moves advance while a test runs frames or time, and the flow a call returns tells whether
 * they finished. One test does without the fixture and builds its own application, to lay tiles
 * out from a scaled template.
 */
#include "zuviva/screen/board/BoardView.h"

#include "engine/app/Application.h"
#include "engine/async/Scheduler.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "tests/engine/anim/AnimFixture.h"
#include "tests/engine/content/MemorySource.h"
#include "zuviva/match/model/rules/Rules.h"
#include "zuviva/screen/tiles/RegisterTileViews.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;

/// A board on the table with its camera, fed move by move as the match would.
class BoardViewTest : public engine::testing::AnimTest {
protected:
    // The lens stands 6 below the origin and 38 above the table, tilted 9 degrees towards it. Its
    // axis therefore meets the table 38 * tan(9°) = 6.02 further up, almost exactly at the origin
    // it is told to aim at. Changing the height, the offset or the angle alone would put the
    // opening view off centre.
    void SetUp() override {
        AnimTest::SetUp();
        camera = engine::Node::Create("BoardCamera")->AddComponent<BoardCamera>();
        engine::Camera lens;
        lens.projection = engine::Projection::Perspective;
        lens.fieldOfView = 20;
        lens.position = {0, -6, 38};
        lens.rotation = glm::angleAxis(glm::radians(9.0F), glm::vec3(1, 0, 0));
        camera->Initialize(lens, {0, 0, 0});
        view = engine::Node::Create("Board")->AddComponent<BoardView>();
        view->SetCamera(camera);
        view->SetFactory(std::make_shared<TileViewFactory>(nullptr, nullptr));
        // The whole window is table except a strip 150 high along the y = 0 edge, which the HUD
        // keeps. Tiles count as visible only where they clear such strips, so this list decides
        // how far the camera has to widen.
        view->SetScreen({1280, 720}, {0, 0, 1280, 720}, {{0, 0, 1280, 150}});
    }

    /// Lays the node's tile as a move does: layout, flight, slide, camera, then the board keeps it.
    void Land(const ZuvivaNodePtr& node, bool shake = false) {
        // The layout comes before the flight: the place the tile lands on, and the places the
        // others slide to, are worked out here from the whole tree. The node must already hang in
        // `board`, or its tile has no place.
        view->FillTilePlacementDetailsForNodesInTree(board->CreateTempVisualTreeForCurrentMove().RootNode());
        auto tile = factory.GetGameplayTileView({.Tile = node->Tile()}, false, view->GetNode());
        auto landing = view->PlaceTile(tile, {.MoveToBoardDurationInSeconds = 0.3F}, shake, false);
        // The time has to outlast flight, slide and camera together, and a shaking landing takes
        // longer. If one of those steps is lengthened, the check below fails first.
        Run(shake ? 4 : 2.5);
        // A failed ASSERT leaves only this helper. The calling test goes on with the failure
        // recorded, so later failures in the same test may just follow from this one.
        ASSERT_TRUE(landing.IsSucceeded());
    }

    // Replaces any earlier tree with one that holds a single root, and lands that root. Tests that
    // lay tiles start here, since Lay works on the tree made by this call.
    ZuvivaNodePtr Start(ZuvivaTile tile, ZuvivaGameVariant variant = ZuvivaGameVariant::Block) {
        board.emplace(Rules::MakeRootNode(tile, variant));
        Land(board->RootNode());
        return board->RootNode();
    }

    // Builds the one tile that fits the open half and shows `pip` on its other half. With 5 open
    // and pip 1 it is 1|5, the smaller number first as tiles are written here; with pip 5 it is
    // the double 5|5. The first double becomes a spinner, and the limit of one leaves later
    // doubles ordinary.
    ZuvivaNodePtr Lay(const ZuvivaNodePtr& on, TileSide side, int pip) {
        const int open = on->GetPip(side);
        const ZuvivaNodePtr next =
            Rules::MakeNodeForMatch(ZuvivaTile(std::min(open, pip), std::max(open, pip)), {on, side}, *board,
                                    {.HasSpinners = true, .MaximumAllowed = 1});
        // Joined to the tree before landing, because Land lays out whatever the tree holds at that
        // moment.
        on->AddChild(next, side);
        Land(next);
        return next;
    }

    /// The centre of the half of a board tile that shows `pip`, as the view draws it.
    std::vector<glm::vec2> HalvesShowing(const ZuvivaTile& tile, int pip) {
        // The tile must already be on the board, as the lookup is used unchecked. In the tile's
        // own space the head's centre is half a unit up and the tail's half a unit down, and the
        // node's transform turns them into board places. A double yields both halves, and a tile
        // without the pip yields none.
        auto node = view->TryGetTileViewFromBoard(tile.UniqueIndex())->GetNode();
        std::vector<glm::vec2> halves;
        if (tile.Head() == pip)
            halves.emplace_back(node->TransformPoint({0, 0.5F, 0}));
        if (tile.Tail() == pip)
            halves.emplace_back(node->TransformPoint({0, -0.5F, 0}));
        return halves;
    }

    /// Adjacent halves with the same pips: one tile length apart along one axis, at most half across the other.
    bool FacesItsParent(const ZuvivaNode& node) {
        // The node needs a parent, so callers leave the root out. One fitting pair of halves is
        // enough, which is what lets doubles pass, since both of their halves show the pip.
        const int pip = node.GetPip(node.MatchType());
        for (const glm::vec2 own : HalvesShowing(node.Tile(), pip))
            for (const glm::vec2 parents : HalvesShowing(node.Parent()->Tile(), pip)) {
                // Lying end to end, a parent at x 0 has its half at 0.5 and a child at x 2 has its
                // half at 1.5, a gap of (1, 0). A double standing across the line has its halves
                // half a unit above and below it, a gap of (1, 0.5). Both pass; halves that
                // overlap or lie a tile apart do not.
                const glm::vec2 gap = glm::abs(own - parents);
                if (std::abs(std::max(gap.x, gap.y) - 1) < 0.01F && std::min(gap.x, gap.y) < 0.51F)
                    return true;
            }
        return false;
    }

    engine::Ref<BoardCamera> camera;
    engine::Ref<BoardView> view;
    // Makes the tiles that the tests fly in; the view has a factory of its own for the tiles it
    // makes itself.
    TileViewFactory factory{nullptr, nullptr};
    // Empty until a test lays a root, and the helpers use it unchecked.
    std::optional<ZuvivaTree> board;
};

// The landing is stepped one frame at a time, because a gap of a single frame between flight and
// board would show as a flicker and be missed by a check at the end.
TEST_F(BoardViewTest, ALandedTileStaysDrawnWhileTheCameraFollowsUntilItJoinsTheBoard) {
    board.emplace(Rules::MakeRootNode(ZuvivaTile(2, 5), ZuvivaGameVariant::Block));
    view->FillTilePlacementDetailsForNodesInTree(board->CreateTempVisualTreeForCurrentMove().RootNode());
    auto tile = factory.GetGameplayTileView({.Tile = ZuvivaTile(2, 5)}, false, view->GetNode());
    // True while the tile is held by either side of the handover, the flying list or the board.
    const auto drawn = [&] {
        return view->TryGetTileViewFromBoard(tile->Tile().UniqueIndex()) ||
               std::ranges::any_of(view->TilesInFlight(), [&](const auto& flying) { return flying == tile; });
    };
    auto landing = view->PlaceTile(tile, {.MoveToBoardDurationInSeconds = 0.3F}, true, false);
    // The limit of 600 frames keeps a landing that never finishes from hanging the test; the check
    // after the loop then reports it.
    for (int frame = 0; !landing.IsDone() && frame < 600; ++frame) {
        RunFrames(1);
        ASSERT_TRUE(drawn()) << "frame " << frame;
    }
    ASSERT_TRUE(landing.IsSucceeded());
    EXPECT_TRUE(view->TilesInFlight().empty());
    EXPECT_TRUE(view->TryGetTileViewFromBoard(tile->Tile().UniqueIndex()));
}

// The tiles laid are 1|2, 2|3, 3|4, 4|5, 5|6, 0|6, 0|2, 2|4 and 4|6. The first five run right, 0|6
// and 0|2 stand upright, and the last two lie again, heading left.
TEST_F(BoardViewTest, ALineGoesRightForFiveTilesThenStandsUpAndTurnsLeftWithEveryTileFacingItsParent) {
    ZuvivaNodePtr last = Start(ZuvivaTile(0, 1));
    std::vector<ZuvivaNodePtr> line;
    float fieldOfView = camera->FieldOfView();
    for (const int pip : {2, 3, 4, 5, 6, 0, 2, 4, 6}) {
        // The root has two open sides, so the test has to name one. Every later tile in the line
        // has one side left, and its free side can be passed on as it is.
        last = Lay(last, last == board->RootNode() ? TileSide::TAIL : last->GetFreeSides(), pip);
        line.push_back(last);
        EXPECT_GE(camera->FieldOfView(), fieldOfView) << "the camera only widens during a round";
        fieldOfView = camera->FieldOfView();
        EXPECT_TRUE(view->IsTreeFullyVisible()) << "after " << last->Tile().ToString();
    }

    std::vector<Directions> directions;
    std::vector<bool> upright;
    for (const ZuvivaNodePtr& node : line) {
        auto tile = view->TryGetTileViewFromBoard(node->Tile().UniqueIndex());
        directions.push_back(tile->MatchDirection);
        upright.push_back(tile->IsVertical());
        EXPECT_TRUE(FacesItsParent(*node)) << node->Tile().ToString();
        // Compared exactly, so a slide that stops a hair short of its place fails here.
        EXPECT_EQ(glm::vec3(tile->GetNode()->LocalPosition()),
                  view->GetPlacementDetails(node->Tile().UniqueIndex()).Position);
        EXPECT_EQ(glm::vec3(tile->GetNode()->LocalScale()), glm::vec3(1)) << "settled back after its landing";
    }
    // Index 0 is the first tile after the root, so the two upright ones at 5 and 6 are the sixth
    // and seventh tiles laid.
    EXPECT_THAT(upright, ElementsAre(false, false, false, false, false, true, true, false, false));
    EXPECT_EQ(directions[0], Directions::Right);
    EXPECT_EQ(directions[4], Directions::Right);
    EXPECT_EQ(directions[5], Directions::Up);
    EXPECT_EQ(directions[7], Directions::Left);
    EXPECT_EQ(view->TilesCount(), 10);
    const glm::vec3 centre = camera->TargetFor(view->TreeBounds());
    EXPECT_NEAR(camera->Camera().position.x, centre.x, 1e-3F) << "the camera stands over the tiles' middle";
}

// The root 2|5 is laid first and the double 5|5 second, so the centre has to move from one to the
// other after tiles are already down.
TEST_F(BoardViewTest, ALateSpinnerBecomesTheCentreAndItsArmsTurnAtTheirSecondTile) {
    const ZuvivaNodePtr root = Start(ZuvivaTile(2, 5));
    const ZuvivaNodePtr spinner = Lay(root, TileSide::TAIL, 5);
    ASSERT_TRUE(spinner->IsSpinner());
    // The tail is used twice on the spinner: 1|5 carries the line on opposite the root, and 4|5
    // later starts the lower arm. The order matters, as the tile laid first is the one that
    // continues the line.
    Lay(spinner, TileSide::TAIL, 1);
    const ZuvivaNodePtr up = Lay(spinner, TileSide::HEAD, 6);
    const ZuvivaNodePtr upSecond = Lay(up, up->GetFreeSides(), 3);
    const ZuvivaNodePtr down = Lay(spinner, TileSide::TAIL, 4);
    const ZuvivaNodePtr downSecond = Lay(down, down->GetFreeSides(), 0);

    const auto viewOf = [&](const ZuvivaNodePtr& node) {
        return view->TryGetTileViewFromBoard(node->Tile().UniqueIndex());
    };
    EXPECT_EQ(viewOf(spinner)->GetNode()->LocalPosition(), view->Measures().rootTilePosition)
        << "every tile slid so that the spinner is the centre";
    EXPECT_EQ(viewOf(upSecond)->MatchDirection, Directions::Left);
    EXPECT_EQ(viewOf(downSecond)->MatchDirection, Directions::Right);
    for (const ZuvivaNodePtr& node : board->GetNodes())
        if (node != board->RootNode())
            EXPECT_TRUE(FacesItsParent(*node)) << node->Tile().ToString();
}

// Three widths of view are compared here: fitted without the panel, with it open, and after it has
// closed. The last must equal the first, so opening a panel leaves no lasting change.
TEST_F(BoardViewTest, AnOpenPanelOverTheTablePushesTheTilesIntoTheRoomBesideItUntilItCloses) {
    ZuvivaNodePtr last = Start(ZuvivaTile(0, 1));
    for (const int pip : {2, 3, 4, 5})
        last = Lay(last, last == board->RootNode() ? TileSide::TAIL : last->GetFreeSides(), pip);
    // A narrow screen, and a panel standing over the right half of its table.
    const glm::ivec2 screen{960, 720};
    const engine::Rect felt{30, 26, 900, 668};
    // Covers x from 500 to 960, up to the screen's right edge. With the table starting at 30, tile
    // centres have to end up between 30 and 500.
    const engine::Rect panel{500, 150, 460, 450};
    view->SetScreen(screen, felt, {});
    ASSERT_TRUE(view->ZoomOutToFitZoomBounds(false).IsSucceeded());
    // Read after the fit to the narrow screen, since this is the width that closing the panel has
    // to restore.
    const float before = camera->FieldOfView();
    const auto tileCentres = [&] {
        std::vector<glm::vec2> centres;
        for (const ZuvivaNodePtr& node : board->GetNodes())
            centres.emplace_back(camera->Camera().WorldToScreen(
                view->TryGetTileViewFromBoard(node->Tile().UniqueIndex())->GetNode()->WorldPosition(), screen));
        return centres;
    };
    // Without a tile under the panel's place to begin with, the checks after opening would pass
    // even if nothing moved.
    ASSERT_TRUE(std::ranges::any_of(tileCentres(), [&](glm::vec2 at) { return panel.Contains(at); }))
        << "the line reaches under the panel's place";

    auto open = view->KeepClearOf(panel, true);
    Run(2);
    ASSERT_TRUE(open.IsSucceeded());
    EXPECT_TRUE(view->IsTreeFullyVisible());
    for (const glm::vec2 at : tileCentres()) {
        EXPECT_LT(at.x, panel.x) << "a tile lies under the open panel";
        EXPECT_GT(at.x, felt.x) << "a tile has left the table";
    }
    EXPECT_GE(camera->FieldOfView(), before);

    auto close = view->KeepClearOf(std::nullopt, true);
    Run(2);
    ASSERT_TRUE(close.IsSucceeded());
    EXPECT_EQ(camera->ViewShift(), glm::vec2(0)) << "the board is back in the middle";
    EXPECT_NEAR(camera->FieldOfView(), before, 1e-3F) << "at the width it had before the panel";
}

// The rectangle spans 600 to 680 by 300 to 380 and so covers the screen's centre at (640, 360),
// where the lone root lies. No width of view uncovers it, so the zoom has to stop at its limit and
// still end as succeeded instead of searching on.
TEST_F(BoardViewTest, TheZoomOutGivesUpAtItsWidestWhenAHudRectangleCoversTheCentre) {
    Start(ZuvivaTile(6, 6));
    view->SetScreen({1280, 720}, {0, 0, 1280, 720}, {{600, 300, 80, 80}});
    auto zoom = view->ZoomOutToFitZoomBounds(false);
    ASSERT_TRUE(zoom.IsSucceeded());
    EXPECT_NEAR(camera->FieldOfView(), camera->GetSettings().maxFieldOfView, BoardCamera::FOV_DIFF);
}

// The tree holds 28 tiles: the root, 22 on the left arm and 5 on the right.
TEST_F(BoardViewTest, TheWholeSetWoundRoundTheTableFitsBesideTheHudBeforeTheWidestView) {
    // One arm comes right round the table and turns in before the tiles it would run into.
    board.emplace(ZuvivaTree::StringToTree(
        "15L(1FL(11FL(14L(25FL(24L(18FL(19L(10L(0L(3FL(23FL(27L(22L(2L(7FL(9L(6L(21FL(26L(20L(16L(4F))))))))))))))"
        "))))))))R(17FR(5R(8R(13R(12F)))))"));
    view->SetScreen({1280, 720}, {0, 0, 1280, 720},
                    {{0, 0, 400, 110}, {940, 0, 340, 140}, {0, 560, 300, 160}, {330, 530, 620, 190}});
    // Just the layout is filled in and no tile is landed, so the zoom has to work from the planned
    // places.
    view->FillTilePlacementDetailsForNodesInTree(board->CreateTempVisualTreeForCurrentMove().RootNode());
    const float before = camera->FieldOfView();
    auto zoom = view->ZoomOutAndCenterBoardCamera(false);
    Run(1);
    ASSERT_TRUE(zoom.IsSucceeded());
    EXPECT_TRUE(view->IsTreeFullyVisible());
    EXPECT_GT(camera->FieldOfView(), before) << "the wound board is wider than the opening view";
    // Success alone proves little, because a zoom that gives up at the widest view succeeds too.
    // Staying below that limit shows that a fit was found.
    EXPECT_LT(camera->FieldOfView(), camera->GetSettings().maxFieldOfView);
}

// From left to right the board holds 0|3, 0|1 and 1|2, so the second and third tiles laid are the
// two ends.
TEST_F(BoardViewTest, ClearingSlidesTheTilesOffLeftmostFirstAndEmptiesTheBoard) {
    ZuvivaNodePtr last = Start(ZuvivaTile(0, 1));
    last = Lay(last, TileSide::TAIL, 2);
    Lay(board->RootNode(), TileSide::HEAD, 3);
    const auto leftmost = view->TryGetTileViewFromBoard(ZuvivaTile(0, 3).UniqueIndex())->GetNode();
    const auto rightmost = view->TryGetTileViewFromBoard(ZuvivaTile(1, 2).UniqueIndex())->GetNode();
    const float leftStart = leftmost->WorldPosition().x;
    const float rightStart = rightmost->WorldPosition().x;

    auto clearing = view->ClearAllTiles(true);
    // Short enough that the first tile has started while the last is still waiting. A longer run,
    // or a shorter delay between tiles, would set both moving.
    Run(0.05);
    EXPECT_LT(leftmost->WorldPosition().x, leftStart) << "the leftmost tile starts at once";
    EXPECT_EQ(rightmost->WorldPosition().x, rightStart) << "the last one waits its turn";
    Run(1);
    EXPECT_TRUE(clearing.IsSucceeded());
    EXPECT_EQ(view->TilesCount(), 0);
    // The references do not keep their nodes alive: they turn empty once the nodes are destroyed,
    // which shows that the tiles are gone and not merely off the screen.
    EXPECT_FALSE(leftmost);
    EXPECT_FALSE(rightmost);
    EXPECT_TRUE(view->ClearAllTiles(true).IsSucceeded()) << "an empty board has nothing to clear";
}

// The root shows 2 at its head and 5 at its tail, so 5|6 fits the tail alone. One glow and one of
// the two marks must light, and the other end must stay dark.
TEST_F(BoardViewTest, CandidatesLightTheirBoardEndsAndOpenEndMarks) {
    Start(ZuvivaTile(2, 5));
    ASSERT_EQ(view->OpenEnds().size(), 2u);
    auto highlights = std::make_shared<std::vector<MatchHighlight>>();
    for (const ZuvivaMatch& match : board->GetAllPossibleMatches(ZuvivaTile(5, 6)))
        highlights->push_back({.Match = match, .IsPrimary = true, .IsScoreGiving = true});
    ASSERT_EQ(highlights->size(), 1u);
    view->ShowPossibleMatches(highlights);

    auto root = view->TryGetTileViewFromBoard(board->RootNode()->Tile().UniqueIndex());
    EXPECT_TRUE(root->TailGlow().active);
    EXPECT_FALSE(root->HeadGlow().active);
    EXPECT_EQ(std::ranges::count_if(view->OpenEnds(), [](const auto& end) { return end.IsLit; }), 1);
    view->DisableMatchHighlights();
    EXPECT_FALSE(root->TailGlow().active);

    // The tap point is worked out from the camera as it stands after the landing, so it hits the
    // tile wherever the view has settled.
    const glm::vec2 onRoot = glm::vec2(camera->Camera().WorldToScreen(root->GetNode()->WorldPosition(), {1280, 720}));
    EXPECT_FALSE(view->BoardTileAt(onRoot)) << "board tiles take no taps until made tappable";
    root->SetColliderEnabled(true);
    EXPECT_EQ(view->BoardTileAt(onRoot).Get(), root.Get());
    EXPECT_FALSE(view->BoardTileAt(onRoot + glm::vec2(0, 200)));
}

// Choosing pips changes a joker's id from "J1" to "17J1". The view must then file the tile under
// the new id and drop the old one, or the same joker could be found twice.
TEST_F(BoardViewTest, AJokerIsFoundByItsIdOnceItsPipsAreChosen) {
    board.emplace(Rules::MakeRootNode(ZuvivaTile(3, 3), ZuvivaGameVariant::Block));
    view->InstantiateTileAndAddToBoardTiles(ZuvivaTileFactory::CreateZuvivaTile("J1"));
    auto chosen =
        factory.GetGameplayTileView({.Tile = ZuvivaTileFactory::CreateZuvivaTile("17J1")}, false, view->GetNode());
    view->UpdateSuperTileDetailsOnBoard(chosen);
    EXPECT_FALSE(view->TryGetTileViewFromBoard("J1"));
    EXPECT_EQ(view->TryGetTileViewFromBoard("17J1").Get(), chosen.Get());

    auto stranger =
        factory.GetGameplayTileView({.Tile = ZuvivaTileFactory::CreateZuvivaTile("17J2")}, false, view->GetNode());
    // No "J2" waits on the board, so the update must log an error and add nothing; the count stays
    // at the one joker.
    view->UpdateSuperTileDetailsOnBoard(stranger);
    EXPECT_THAT(errors, ElementsAre(::testing::HasSubstr("could not find one")));
    EXPECT_EQ(view->TilesCount(), 1);
}

TEST(BoardMeasures, TheBoardLaysItsTilesOutByTheSizeOfTheTileTemplate) {
    engine::Scheduler::EndAllFlows();
    engine::Application app(engine::ApplicationOptions{
        .window = {.title = "board", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
    RegisterTileViews();
    app.Library().AddSource(std::make_shared<engine::testing::MemorySource>(std::map<std::string, std::string>{
        {"test/big_tile.xml",
         R"(<Node name="Tile" scale="1.5 1.5 1"><GameplayTileView/><Node name="Body" scale="1 1 2"/></Node>)"}}));
    auto view = engine::Node::Create("Board")->AddComponent<BoardView>();
    view->SetFactory(std::make_shared<TileViewFactory>(nullptr, nullptr, "test/big_tile"));
    // The template's root scales width and length by 1.5, and its body doubles the depth, so the
    // measures have to multiply scales down the template: 1 * 2 = 2 for z.
    EXPECT_EQ(view->Measures().tileSize, GameplayTileView::Size * glm::vec3(1.5F, 1.5F, 2));

    ZuvivaTree board(Rules::MakeRootNode(ZuvivaTile(0, 1), ZuvivaGameVariant::Block));
    ZuvivaNodePtr last = board.RootNode();
    std::vector<glm::vec2> places;
    for (const int pip : {2, 3, 4, 5, 6, 0}) {
        const TileSide side = last == board.RootNode() ? TileSide::TAIL : last->GetFreeSides();
        const int open = last->GetPip(side);
        const ZuvivaNodePtr next =
            Rules::MakeNodeForMatch(ZuvivaTile(std::min(open, pip), std::max(open, pip)), {last, side}, board, {});
        last->AddChild(next, side);
        view->FillTilePlacementDetailsForNodesInTree(board.CreateTempVisualTreeForCurrentMove().RootNode());
        // Each place is read right after its own tile joins, before later tiles can change the
        // layout.
        places.emplace_back(view->GetPlacementDetails(next->Tile().UniqueIndex()).Position);
        last = next;
    }
    // Tiles three long lie end to end, and the rectangle, 24 half lengths wide, grows with them: the sixth turns up
    // and stands on the right half of the fifth.
    const std::vector<glm::vec2> expected{{3, 0}, {6, 0}, {9, 0}, {12, 0}, {15, 0}, {15.75F, 2.25F}};
    // The fifth tile is centred on x 15 and is 3 long, so its right half is centred on 15.75. The
    // sixth stands on it: half a width, 0.75, plus half a length, 1.5, gives y 2.25.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(places.at(i).x, expected[i].x, 1e-4F) << i;
        EXPECT_NEAR(places.at(i).y, expected[i].y, 1e-4F) << i;
    }
    EXPECT_TRUE(view->GetPlacementDetails(last->Tile().UniqueIndex()).IsVertical());
    // The lower edge is at -0.75 and the standing tile's top at 2.25 + 1.5 = 3.75, together 4.5.
    EXPECT_NEAR(view->TreeBounds().Size().y, 4.5F, 1e-4F) << "from the lying tiles' lower edge to the standing top";
    // No fixture cleans up here, so the board is destroyed by hand while the application still
    // exists.
    view->GetNode()->Destroy();
}

} // namespace
} // namespace zuviva

namespace zuviva {
namespace {

// The tree outlives the view's reset, as it would when a match is joined again, and the rebuilt
// board must find the wider view from the tree alone.
TEST_F(BoardViewTest, ABoardRebuiltAfterAReconnectionKeepsTheWidthItsTilesNeed) {
    view->SetScreen({480, 720}, {0, 0, 480, 720}, {});
    ZuvivaNodePtr last = Start(ZuvivaTile(0, 1));
    for (const int pip : {2, 3, 4, 5, 6, 0, 2, 4, 6})
        last = Lay(last, last == board->RootNode() ? TileSide::TAIL : last->GetFreeSides(), pip);
    ASSERT_GT(camera->FieldOfView(), camera->CameraInitialFOV()) << "the line needed a wider view";

    view->Initialize(false);
    auto rebuild = view->CreateAndPlaceBoardTilesFromTreeRoot(board->CreateTempVisualTreeForCurrentMove().RootNode());
    // Leaves time for anything the reset still has running to act before the view is judged.
    Run(1);
    ASSERT_TRUE(rebuild.IsSucceeded());
    EXPECT_TRUE(view->IsTreeFullyVisible()) << "no reset of the view undoes the rebuilt board's width";
}

TEST_F(BoardViewTest, ARebuildShowsEveryTileOfTheTreeIncludingAHalfChosenJoker) {
    board.emplace(Rules::MakeRootNode(ZuvivaTile(3, 4), ZuvivaGameVariant::AllFives));
    const ZuvivaNodePtr root = board->RootNode();
    const ZuvivaNodePtr six = Rules::MakeNodeForMatch(ZuvivaTile(4, 6), {root, TileSide::TAIL}, *board, {});
    root->AddChild(six, TileSide::TAIL);
    const ZuvivaMatch onSix{six, six->GetFreeSides()};
    // The joker takes the pip of the end it is laid on, here the 6 of 4|6, while its other half
    // stays unchosen.
    const ZuvivaNodePtr joker =
        Rules::MakeNodeForMatch(Rules::GetFirstPipForSuperByMatch(onSix, "J1"), onSix, *board, {});
    six->AddChild(joker, onSix.Type);

    auto rebuild = view->CreateAndPlaceBoardTilesFromTreeRoot(board->CreateTempVisualTreeForCurrentMove().RootNode());
    RunFrames(1);
    ASSERT_TRUE(rebuild.IsSucceeded());
    EXPECT_EQ(view->TilesCount(), 3);
    EXPECT_TRUE(view->TryGetTileViewFromBoard(joker->Tile().UniqueIndex()));
    // Two ends are loose, the root's 3 and the joker's unchosen half, and just the first can be
    // matched yet.
    EXPECT_EQ(view->OpenEnds().size(), 1u) << "the joker's open half takes no mark until its pip is chosen";
}

} // namespace
} // namespace zuviva
