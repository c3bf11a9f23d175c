/*
 * Loads looks into a board view and checks what lands in its three holders: a sprite on the
 * surface, and one child each under the elements and frame nodes. The fixture gives the view those
 * holders and a callback that builds prefabs by name, so every load in the tests goes through that
 * wiring.
 */
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/ui/graphics/Image.h"
#include "tests/zuviva/screen/hud/HudFixture.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/board/BoardVisualSettings.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class BoardLookTest : public testing::HudTest {
protected:
    void SetUp() override {
        // Runs first because the nodes below are parented to the canvas it prepares.
        testing::HudTest::SetUp();
        auto surfaceNode = engine::Node::Create("BoardSurface", canvas);
        surfaceNode->AddComponent<engine::RectTransform>();
        surface = surfaceNode->AddComponent<engine::ui::Image>();
        elements = engine::Node::Create("BoardElements", canvas);
        frame = engine::Node::Create("BoardFrame", canvas);
        board = engine::Node::Create("Board")->AddComponent<BoardView>();
        // The callback captures the fixture and reads its library at call time, so the board must
        // not load a look once the fixture is gone. A name the library lacks yields an empty
        // reference.
        board->SetLookHolders({.surface = surface, .elements = elements, .frame = frame},
                              [this](std::string_view name, const engine::Ref<engine::Node>& parent) {
                                  return library.Has(name) ? library.Instantiate(name, parent)
                                                           : engine::Ref<engine::Node>{};
                              });
        RunFrames(1);
    }
    void TearDown() override {
        // The board was created without a parent, so it is destroyed here by hand, before the base
        // fixture is taken down.
        board->GetNode()->Destroy();
        testing::HudTest::TearDown();
    }

    engine::Ref<engine::ui::Image> surface;
    engine::Ref<engine::Node> elements;
    engine::Ref<engine::Node> frame;
    engine::Ref<BoardView> board;
};

TEST_F(BoardLookTest, EachShippedLookDressesTheBoardInPlaceOfTheLast) {
    const auto& looks = BoardVisualSettings::Shipped().Settings;
    // Stops the test here if there are too few looks, since the loop indexes entries 0 and 1
    // unchecked.
    ASSERT_GE(looks.size(), 2U);
    for (int id = 0; id < 2; ++id) {
        board->LoadBoardVisuals(looks[static_cast<std::size_t>(id)], id);
        RunFrames(1);
        EXPECT_EQ(board->BoardVisualId(), id);
        EXPECT_EQ(surface->SpriteName(), looks[static_cast<std::size_t>(id)].BoardMaterial);
        ASSERT_TRUE(board->BoardFrame()) << looks[static_cast<std::size_t>(id)].BoardFrame;
        ASSERT_TRUE(board->BoardElements());
        EXPECT_EQ(frame->ChildCount(), 1U) << "the earlier look's frame went";
        EXPECT_EQ(elements->ChildCount(), 1U);
    }
}

TEST_F(BoardLookTest, TheFrameOpensWithItsOwnClipAndABareLookHasNothingToPlay) {
    board->LoadBoardVisuals(BoardVisualSettings::Shipped().Settings.front(), 0);
    RunFrames(1);
    board->PlayStartGame();
    auto player = board->BoardFrame()->GetComponent<engine::ClipPlayer>();
    EXPECT_EQ(player->Current(), player->DefaultClip().name);
    Run(1);
    EXPECT_FLOAT_EQ(board->BoardFrame()->LocalScale().x, 1) << "it ends at rest";

    // The id is 0 again, as in the first load, so a repeated id must not make the board skip the
    // new settings.
    board->LoadBoardVisuals({}, 0);
    EXPECT_FALSE(board->BoardFrame());
    EXPECT_FALSE(board->BoardElements());
    EXPECT_EQ(frame->ChildCount(), 0U);
    // Has no expectation after it: the call only has to return normally when there is no frame to
    // animate.
    board->PlayStartGame();
}

} // namespace
} // namespace zuviva
