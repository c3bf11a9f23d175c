/*
 * Drives the real match screen on a headless app and checks what a player would see: sprites,
 * enabled tiles, positions, camera view and captured pixels. Tests prepare the shared models
 * first, call Open to build the screen from them, then start a flow such as a draw, an opponent's
 * move or the match's end and let simulated time pass before they look. LayBoard needs an open
 * screen, and a test that opens it again in a loop must call Close in between. One test builds two
 * apps in turn without the fixture.
 */
#include "tests/zuviva/screen/GameScreenFixture.h"

#include "app/GameComponents.h"
#include "comms/models/game/GameModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "progression/EndGameData.h"
#include "tests/support/Journey.h"
#include "zuviva/match/controller/MatchModels.h"
#include "zuviva/match/model/rules/Rules.h"
#include "zuviva/screen/board/BoardCamera.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/hud/boneyard/BoneyardView.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>

namespace zuviva {
namespace {

constexpr std::int64_t PLAYER = testing::SCREEN_PLAYER;
constexpr std::int64_t OPPONENT = 2002;

/// The match screen with a match of its own and no controller: the flows are called as the match would call them.
class ZuvivaGameScreenTest : public testing::GameScreenFixture {
protected:
    // Dropping the pointer as well as the node lets a later Open start afresh and keeps TearDown
    // from destroying the same screen twice.
    void Close() {
        screen->GetNode()->Destroy();
        screen.reset();
        journey.RunFrames(2);
    }

    // Puts the tree in the shared model before the screen builds from it, so that the model and
    // the visible board use the same root node. A tree from an earlier call is replaced.
    void LayBoard(ZuvivaTile root) {
        models->game->ZuvivaTree = std::make_shared<ZuvivaTree>(Rules::MakeRootNode(root, models->game->Variant));
        static_cast<void>(screen->CreateBoardFromTree(models->game->ZuvivaTree->RootNode()));
        journey.Wait(engine::Seconds(0.5));
    }

    // The search goes through the panel first because both panels hold a node named AvatarImage.
    std::string SpriteOf(std::string_view panel) const {
        return screen->GetNode()
            ->FindDescendant(panel)
            ->FindDescendant("AvatarImage")
            ->GetComponent<engine::ui::Image>()
            ->SpriteName();
    }
};

TEST_F(ZuvivaGameScreenTest, BothPanelsShowTheAvatarsTheirIdsNameEvenBesideASocialPicture) {
    // A player signed in with the social network has a picture as well, which the panels do not show.
    models->player->SetAvatarId("09");
    models->player->fbUserData = FacebookData{.user_id = "7001"};
    models->opponent->avatarId = "04";
    models->opponent->fbId = "7002";
    // Both users get a picture whose key differs from both expected avatars, so a panel that
    // showed it would fail the checks below.
    for (const auto& user : std::initializer_list<std::shared_ptr<UserModelBase>>{models->player, models->opponent})
        user->SetProfilePicture(
            std::make_shared<const engine::Sprite>(engine::Sprite{.key = "progression/avatars/01"}));
    Open();
    EXPECT_EQ(SpriteOf("PlayerPanel"), "progression/avatars/09");
    EXPECT_EQ(SpriteOf("OpponentPanel"), "progression/avatars/04");
}

TEST_F(ZuvivaGameScreenTest, ADrawnTileThatFitsClosesTheBoneyardAndAnyOtherArrivesGreyWithTheBoneyardOpen) {
    struct Case {
        std::optional<ZuvivaTile> board;
        ZuvivaTile drawn;
        bool fits;
    };
    // 1|2 and 0|6 on 6|6, and 0|6 on an empty board, where no tile has a place yet.
    for (const Case& draw :
         {Case{ZuvivaTile(6, 6), ZuvivaTile(1, 2), false}, Case{ZuvivaTile(6, 6), ZuvivaTile(0, 6), true},
          Case{std::nullopt, ZuvivaTile(0, 6), false}}) {
        SCOPED_TRACE(draw.drawn.ToString() + (draw.board ? " on a board" : " on an empty board"));
        // The models outlive Close, so the tree of the pass before must go; the empty-board case
        // lays nothing and would otherwise open on the last tree.
        models->game->ZuvivaTree.reset();
        Open();
        if (draw.board)
            LayBoard(*draw.board);
        static_cast<void>(screen->OpenBoneyard(std::vector<bool>(14, true), {6}, true, false));
        journey.Wait(engine::Seconds(1));
        ASSERT_TRUE(screen->IsBoneyardOpen());
        // The call below gets just the slot number, 3; the tile's identity reaches the screen
        // through the model, so it has to be set first.
        models->game->BoneyardGivenTileIndex = draw.drawn.UniqueIndex();
        auto given = screen->GiveBoneyardTileToMainPlayer(3);
        journey.Wait(engine::Seconds(3));
        ASSERT_TRUE(given.IsSucceeded());
        const auto tile = screen->Hand()->FindTile(draw.drawn);
        ASSERT_TRUE(tile);
        // On 6|6, 0|6 matches the open six: it arrives enabled and the boneyard closes. 1|2
        // matches nothing, so it arrives disabled and the boneyard stays open for another draw.
        EXPECT_EQ(tile->IsEnabled(), draw.fits);
        EXPECT_EQ(screen->IsBoneyardOpen(), !draw.fits);
        Close();
    }
}

TEST_F(ZuvivaGameScreenTest, TheOpponentsRowClosesUpAsItsTileLeavesForTheBoard) {
    Open();
    LayBoard(ZuvivaTile(6, 6));
    // Empty slots are skipped, so a tile that has left shortens the list from four to three.
    const auto row = [this] {
        std::vector<float> xs;
        for (const auto& tile : screen->OpponentPanelView()->Tiles())
            if (tile)
                xs.push_back(tile->WorldPosition().x);
        return xs;
    };
    const auto before = row();
    ASSERT_EQ(before.size(), 4U);
    const ZuvivaNodePtr node = Rules::MakeNodeForMatch(
        ZuvivaTile(3, 6), {models->game->ZuvivaTree->RootNode(), TileSide::TAIL}, *models->game->ZuvivaTree, {});
    // The node joins the tree before placements are filled in, as that pass starts from the root
    // and reaches the new tile through its parent. The move then has a place to fly to.
    models->game->ZuvivaTree->RootNode()->AddChild(node, TileSide::TAIL);
    screen->FillTilePlacementDetailsForNodesInTree(models->game->ZuvivaTree->RootNode());
    auto move = screen->AddOpponentTileToBoard(0, node);
    journey.Wait(engine::Seconds(0.4));
    ASSERT_FALSE(move.IsDone()) << "the tile is still on its way";
    const auto after = row();
    ASSERT_EQ(after.size(), 3U);
    // The three left stand evenly about the row's middle, as a row of three does.
    const float middle = (before.front() + before.back()) / 2;
    // If four tiles stood at 0, 10, 20 and 30, the middle would be 15; three at 5, 15 and 25 pass,
    // while 10, 20 and 30 with the gap left open would centre on 20 and fail.
    EXPECT_NEAR((after.front() + after.back()) / 2, middle, 0.5F);
    EXPECT_NEAR(after[1] - after[0], after[2] - after[1], 0.5F);
    journey.Wait(engine::Seconds(2));
    EXPECT_TRUE(move.IsSucceeded());
}

TEST_F(ZuvivaGameScreenTest, TheBoardKeepsClearOfTheHudElementsThatShow) {
    // Gives the lower left corner of an element in screen points. The minimum of two opposite
    // corners is taken per axis, so the result does not hang on which corner comes first.
    const auto rectOf = [this](std::string_view name) {
        const auto corners =
            screen->GetNode()->FindDescendant(name)->GetComponent<engine::RectTransform>()->WorldCorners();
        const engine::Camera camera = screen->Hand()->HandCamera();
        const glm::ivec2 size = screen->Hand()->TargetSize();
        const glm::vec2 low = glm::min(glm::vec2(camera.WorldToScreen(corners[0], size)),
                                       glm::vec2(camera.WorldToScreen(corners[2], size)));
        return low;
    };
    // Compares one corner, not the size, and allows half a point for rounding in the projection.
    const auto bounds = [this](glm::vec2 corner) {
        const auto& rects = screen->Board()->UiElementRects();
        return std::ranges::any_of(rects,
                                   [&](const engine::Rect& rect) { return glm::distance(rect.Min(), corner) < 0.5F; });
    };
    for (const auto variant : {ZuvivaGameVariant::Draw, ZuvivaGameVariant::Block}) {
        SCOPED_TRACE(static_cast<int>(variant));
        models->game->Variant = variant;
        models->game->BoneyardSettings.HasBoneyard = variant != ZuvivaGameVariant::Block;
        Open();
        for (const std::string_view element : {"PlayerPanel", "OpponentPanel", "InfoBar", "OpponentHand", "TilesArea"})
            EXPECT_TRUE(bounds(rectOf(element))) << element;
        EXPECT_EQ(bounds(rectOf("Tab")), variant != ZuvivaGameVariant::Block)
            << "the boneyard's tab only where the match draws";
        Close();
    }
}

// The open ends' marks come from the app's own sprites: a mark kept from an app that has gone would sample a texture
// of a context that has gone, and draw as a dark box on the next app's felt.
TEST(BoardMarksAcrossApps, EachAppDrawsTheOpenEndMarksWithItsOwnSprites) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        RegisterGameComponents();
        engine::Application app{
            {.window = {.title = "marks", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true}};
        engine::Journey journey{app, "marks", ::testing::TempDir() + "marks"};
        auto models = std::make_shared<MatchModels>();
        models->player->SetUserId(PLAYER);
        models->game->Variant = ZuvivaGameVariant::Block;
        models->game->StartingPlayerId = PLAYER;
        models->game->OpponentInitialNumOfTiles = 4;
        // The first app has made other pictures before the board's, so that the card's names for its pictures are
        // not the ones that the second app gives its own.
        std::vector<std::shared_ptr<engine::Texture>> others;
        // On the second pass the condition fails at once, so just the first app makes the 64 extra
        // textures; the vector keeps them alive to the end of that pass.
        for (int other = 0; run == 0 && other < 64; ++other)
            others.push_back(engine::Texture::FromImage(engine::Image(4, 4, engine::PixelFormat::Rgba8)));
        auto screen = app.Library().Instantiate("zuviva/screen/game_screen")->GetComponent<ZuvivaGameScreen>().Lock();
        screen->SetMatch({}, models);
        journey.RunFrames(2);
        static_cast<void>(screen->StartGame(false));
        journey.Wait(engine::Seconds(0.5));
        const engine::Image felt = app.Capture();

        models->game->ZuvivaTree =
            std::make_shared<ZuvivaTree>(Rules::MakeRootNode(ZuvivaTile(2, 5), ZuvivaGameVariant::Block));
        static_cast<void>(screen->CreateBoardFromTree(models->game->ZuvivaTree->RootNode()));
        journey.Wait(engine::Seconds(0.5));
        const engine::Image marked = app.Capture();
        const auto board = screen->Board();
        ASSERT_EQ(board->OpenEnds().size(), 2U);
        const glm::ivec2 size = screen->Hand()->TargetSize();
        for (const auto& end : board->OpenEnds()) {
            // An end's position is local to the board, so it goes to world space before the
            // board's camera projects it.
            const glm::vec3 world = board->GetNode()->TransformPoint(end.Placement.Position);
            const glm::vec2 at(board->Camera()->Camera().WorldToScreen(world, size));
            // Rows from the top; screen points from the bottom.
            const int x = static_cast<int>(at.x);
            // With a height of 720, a screen y of 100 is row 619.
            const int y = felt.height - 1 - static_cast<int>(at.y);
            const auto bare = felt.Pixel(x, y);
            const auto mark = marked.Pixel(x, y);
            // Brightness is the sum of red, green and blue, with 40 to spare: where the bare felt
            // sums to 300, the marked pixel must reach 260.
            EXPECT_GE(mark[0] + mark[1] + mark[2] + 40, bare[0] + bare[1] + bare[2])
                << "the mark at " << x << ", " << y << " darkens the felt";
        }
        // Without the fixture, the test clears the scene itself while the app of this pass still
        // exists.
        screen->GetNode()->Destroy();
        journey.RunFrames(1);
        engine::Scene::Reset();
    }
}

TEST_F(ZuvivaGameScreenTest, TheEndOfTheMatchClosesTheCameraInOnTheTable) {
    Open();
    const float before = screen->Board()->Camera()->FieldOfView();
    auto data = std::make_shared<EndGameData>();
    data->Type = GameEndType::Normal;
    data->MainPlayerId = PLAYER;
    data->WinningPlayerId = OPPONENT;
    auto ending = screen->EndGame(data, {});
    journey.Wait(engine::Seconds(5));
    ASSERT_TRUE(ending.IsSucceeded());
    EXPECT_LT(screen->Board()->Camera()->FieldOfView(), before - 1);
    // The felt and the frame are the HUD's: they grow with the narrower view.
    EXPECT_GT(screen->GetNode()->FindDescendant("BoardSurface")->LocalScale().x, 1.05F);
    EXPECT_GT(screen->GetNode()->FindDescendant("BoardFrame")->LocalScale().x, 1.05F);
}

} // namespace
} // namespace zuviva
