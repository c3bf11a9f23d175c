/*
 * Plays tile clips on tiles built from the app's configured template and checks which clip was
 * chosen, which node it moves and when its task completes. MakeTile instantiates the template
 * under the canvas, gives it a tile and runs a frame; the tests then start clips through
 * Animations(). Current() names the clip playing and is empty once it has ended.
 */
#include "zuviva/screen/tiles/TileAnimations.h"

#include "core/config/InitParams.h"
#include "tests/zuviva/screen/hud/HudFixture.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/TileViewFactory.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class TileAnimationsTest : public testing::HudTest {
protected:
    /// A tile made from the shipped template, showing `tile`.
    engine::Ref<GameplayTileView> MakeTile(const ZuvivaTile& tile) {
        auto node = library.Instantiate(AppTileAssets().GameplayTileViewTemplate, canvas);
        auto view = engine::Ref<GameplayTileView>(node->GetComponent<GameplayTileView>());
        // The tile is given before the first frame runs, so that frame already works with an
        // initialized view.
        view->Initialize({.Tile = tile});
        RunFrames(1);
        return view;
    }
};

// For an ordinary tile the owner and the way it lies select the list, giving four prefixes. A
// joker skips that choice and plays its pip change.
TEST_F(TileAnimationsTest, ALandingPlaysAClipOfItsOwnersListForHowItLiesAndAJokerItsPipChange) {
    struct Case {
        ZuvivaTile tile;
        bool isMainPlayer;
        bool isVertical;
        std::string clipPrefix;
    };
    for (const Case& c : {
             Case{ZuvivaTile(2, 3), true, true, "zuviva/screen/tile/land_player_upright"},
             Case{ZuvivaTile(2, 3), true, false, "zuviva/screen/tile/land_player_across"},
             Case{ZuvivaTile(2, 3), false, true, "zuviva/screen/tile/land_opponent_upright"},
             Case{ZuvivaTile(2, 3), false, false, "zuviva/screen/tile/land_opponent_across"},
             Case{ZuvivaTileFactory::CreateZuvivaTile("17J1"), true, false, "zuviva/screen/tile/joker_pip_change"},
         }) {
        auto view = MakeTile(c.tile);
        auto animations = view->Animations();
        ASSERT_TRUE(animations);
        animations->PlayRandomMoveToBoardAnimation(c.isMainPlayer, c.isVertical);
        // Comparing the prefix alone lets whichever clip of the list was picked pass.
        EXPECT_THAT(std::string(animations->Current()), ::testing::StartsWith(c.clipPrefix)) << c.clipPrefix;
        // Removes the tile before the next case, so that tiles do not pile up on the shared
        // canvas.
        view->GetNode()->Destroy();
    }
}

TEST_F(TileAnimationsTest, ClipsMoveTheBodyOnlyAndLeaveItAtRest) {
    auto view = MakeTile(ZuvivaTile(4, 6));
    auto node = view->GetNode();
    // Position and scale differ from their defaults so that a clip writing to the tile's own node,
    // or resetting it, would show in the last two checks.
    node->SetLocalPosition({10, 20, 0});
    node->SetLocalScale(glm::vec3(3));
    auto animations = view->Animations();
    animations->PlaySpinnerTileAnimation();
    Run(0.5);
    const auto body = view->Body();
    // The scale checks below mean something only if the body is a node apart from the tile's own.
    ASSERT_NE(body.Get(), node.Get());
    EXPECT_GT(body->LocalScale().x, 1.1F) << "the spinner swells on its way up";
    Run(1.2);
    EXPECT_TRUE(animations->Current().empty());
    EXPECT_FLOAT_EQ(body->LocalScale().x, 1);
    EXPECT_NEAR(body->LocalEulerAngles().z, 0, 1e-3);
    EXPECT_EQ(node->LocalPosition(), glm::vec3(10, 20, 0));
    EXPECT_EQ(node->LocalScale(), glm::vec3(3));
}

TEST_F(TileAnimationsTest, AWaitedClipEndsWithItsLengthAndTheOpponentsJokerAtOnce) {
    auto view = MakeTile(ZuvivaTileFactory::CreateZuvivaTile("17J1"));
    auto animations = view->Animations();
    auto opponent = animations->PlayOpponentSuperAnimation();
    // The opponent's task is complete on return although its clip is still playing, so awaiting it
    // does not hold up the caller. The win clip's task, by contrast, is still running at 0.5 s and
    // done by 0.7 s.
    EXPECT_TRUE(opponent.IsSucceeded());
    EXPECT_FALSE(animations->Current().empty());
    auto win = animations->PlaySuperTileZuvivaWin();
    Run(0.5);
    EXPECT_FALSE(win.IsDone());
    Run(0.2);
    EXPECT_TRUE(win.IsSucceeded());
}

} // namespace
} // namespace zuviva
