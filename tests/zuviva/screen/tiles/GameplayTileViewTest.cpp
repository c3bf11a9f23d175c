/*
 * Exercises tiles made by the factory: which rotation settings they choose, which ends glow, how
 * they are disabled, lifted and dropped, and how a hand tile passes pointer input to its play
 * controller. Tiles come from a factory without a skins controller, and simulated time is stepped
 * to reach the middle or the end of a movement. The drag test installs two recording controllers
 * before making its tiles, then compares both the tile's position and the calls that came through.
 */
#include "zuviva/screen/tiles/GameplayTileView.h"

#include "common/Engine.h"
#include "engine/scene/Node.h"
#include "tests/engine/anim/AnimFixture.h"
#include "zuviva/match/model/board/ZuvivaTree.h"
#include "zuviva/screen/tiles/TilePlay.h"
#include "zuviva/screen/tiles/TileViewFactory.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class GameplayTileViewTest : public engine::testing::AnimTest {
protected:
    std::shared_ptr<TileViewSettings> settings = [] {
        auto made = std::make_shared<TileViewSettings>();
        // The two joker turns get different durations, so the duration returned tells which set
        // was chosen.
        made->JokerTileRotationSettingsVerticalToHorizontal.RotationDuration = 0.7F;
        made->JokerTileRotationSettingsHorizontalToVertical.RotationDuration = 0.9F;
        return made;
    }();
    // Declared after settings because members are built in declaration order and the factory takes
    // the finished settings.
    TileViewFactory factory{settings, nullptr};
};

// The choice depends on the start as well as the target. From Horizontal, a joker going on to
// FlippedVertical gets 0.9 s, while going back to Vertical gets the regular duration. A half turn,
// or a tile that is not a joker, gets the regular one too.
TEST_F(GameplayTileViewTest, OnlyAJokersQuarterTurnLeftTakesItsOwnSettings) {
    struct Case {
        TileRotation from;
        TileRotation to;
        bool joker;
        float duration;
    };
    const float regular = settings->RegularTileRotationSettings.RotationDuration;
    for (const Case& c : {
             Case{TileRotation::Vertical, TileRotation::Horizontal, true, 0.7F},
             Case{TileRotation::Horizontal, TileRotation::Vertical, true, regular},
             Case{TileRotation::Horizontal, TileRotation::FlippedVertical, true, 0.9F},
             Case{TileRotation::FlippedHorizontal, TileRotation::Vertical, true, 0.9F},
             Case{TileRotation::Vertical, TileRotation::FlippedVertical, true, regular},
             Case{TileRotation::Vertical, TileRotation::Horizontal, false, regular},
         }) {
        const ZuvivaTile tile = c.joker ? ZuvivaTileFactory::CreateZuvivaTile("17J1") : ZuvivaTile(2, 3);
        auto view = factory.GetGameplayTileView({.Tile = tile}, false, {});
        // GetTileRotationSettings is given only the target and reads the start from the view, so
        // the tile is first put there without animation. The unanimated turn has already succeeded
        // when Rotate returns.
        ASSERT_TRUE(view->Rotate(c.from, false).IsSucceeded());
        EXPECT_EQ(view->GetTileRotationSettings(c.to, c.joker).RotationDuration, c.duration)
            << static_cast<int>(c.from) << " to " << static_cast<int>(c.to);
    }
}

TEST_F(GameplayTileViewTest, ACancelledTurnStopsWhereItStandsWithTheNewRotationKept) {
    auto view = factory.GetGameplayTileView({.Tile = ZuvivaTile(2, 3)}, false, {});
    engine::CancellationSource cancel;
    auto turn = view->Rotate(TileRotation::Horizontal, true, cancel.Token());
    Run(0.1);
    cancel.Cancel();
    // The cancelled turn gets one frame to notice the token before its task is checked.
    RunFrames(1);
    EXPECT_TRUE(turn.IsCanceled());
    // Rotation() already names the target while the node's angle is still short of the quarter
    // turn, so after a cancel the two disagree. Code that needs the visible angle has to read the
    // node.
    EXPECT_EQ(view->Rotation(), TileRotation::Horizontal);
    EXPECT_LT(view->GetNode()->LocalEulerAngles().z, 89);
}

TEST_F(GameplayTileViewTest, LightsTheEndsThatATileLaidThereWouldTouch) {
    const ZuvivaTree lone = ZuvivaTree::StringToTree("9S");
    const ZuvivaTree four = ZuvivaTree::StringToTree("9SL(8)R(6F)U(7)D(13)");
    const ZuvivaTree plain = ZuvivaTree::StringToTree("8");
    const ZuvivaTree turned = ZuvivaTree::StringToTree("9R(8F)");
    struct Case {
        ZuvivaNodePtr node;
        TileSide side;
        bool head;
        bool tail;
        const char* what;
    };
    // The side asked for is HEAD throughout; what changes the result is the node. The root of "9S"
    // lights both ends, the root with L, R, U and D children lights neither, and the 8 laid as
    // "8F" under the 9 lights its tail instead of its head.
    for (const Case& c : {
             Case{lone.RootNode(), TileSide::HEAD, true, true, "a spinner root without children lights both ends"},
             Case{four.RootNode(), TileSide::HEAD, false, false, "one with four children lights nothing"},
             Case{plain.RootNode(), TileSide::HEAD, true, false, "a plain tile lights the end asked for"},
             Case{turned.RootNode()->TailChild(), TileSide::HEAD, false, true, "a turned one the other end"},
         }) {
        const ZuvivaNodePtr& node = c.node;
        auto view = factory.GetGameplayTileView({.Tile = node->Tile()}, false, {});
        view->HighlightForMatch(*node, c.side, true, false);
        EXPECT_EQ(view->HeadGlow().active, c.head) << c.what;
        EXPECT_EQ(view->TailGlow().active, c.tail) << c.what;
    }

    auto view = factory.GetGameplayTileView({.Tile = ZuvivaTile(2, 3)}, false, {});
    // The two overloads are compared at opposite ends of the range: the head call ends with the
    // GivenScore colour at maximum opacity and scale, the tail call with the NonGivenScore colour
    // at the minimum. The alpha of the settings colour is not used; the opacity takes its place.
    view->SetHighlight(TileSide::HEAD, true, true);
    view->SetHighlight(TileSide::TAIL, false, HighlightType::Yellow);
    const TileHighlightSettings& look = settings->TileHighlightSettings;
    EXPECT_EQ(view->HeadGlow().colour, glm::vec4(glm::vec3(look.GivenScoreHighlightColor), look.MaxOpacity));
    EXPECT_EQ(view->HeadGlow().scale, look.MaxScale);
    EXPECT_EQ(view->TailGlow().colour, glm::vec4(glm::vec3(look.NonGivenScoreHighlightColor), look.MinOpacity));
    EXPECT_EQ(view->TailGlow().scale, look.MinScale);
    // Looked up by type alone, ByScore yields opaque black, so its real colour has to be chosen
    // elsewhere from the score flag.
    EXPECT_EQ(look.GetHighlightColorByType(HighlightType::ByScore), glm::vec4(0, 0, 0, 1));
}

TEST_F(GameplayTileViewTest, ADisabledTileIsGreyAndTakesNoTouchesUntilEnabled) {
    auto view = factory.GetGameplayTileView({.Tile = ZuvivaTile(2, 3)}, true, {});
    EXPECT_TRUE(view->ColliderEnabled());
    view->Disable();
    EXPECT_FALSE(view->ColliderEnabled());
    EXPECT_EQ(view->Tint(), settings->DisabledTileColor);
    // Enable(false) restores the tint but leaves the collider off, so looking enabled and taking
    // touches are separate states.
    view->Enable(false);
    EXPECT_FALSE(view->ColliderEnabled());
    EXPECT_EQ(view->Tint(), glm::vec4(1));
}

TEST_F(GameplayTileViewTest, DroppingBackDuringALiftEndsAtTheStartingHeight) {
    auto view = factory.GetGameplayTileView({.Tile = ZuvivaTile(2, 3)}, true, {});
    // A starting height other than zero shows whether the drop returns to where the lift began.
    // One that took the height reached after 0.3 s as its goal would miss 5.
    view->GetNode()->SetLocalPosition({0, 5, 0});
    auto lift = view->PlayRaiseTileTween();
    Run(0.3);
    auto drop = view->PlayReturnTileToHandTween();
    Run(1.1);
    EXPECT_TRUE(drop.IsSucceeded());
    EXPECT_NEAR(view->GetNode()->LocalPosition().y, 5, 1e-4F);
}

} // namespace
} // namespace zuviva

namespace zuviva {
namespace {

/// Notes what the play of a tile reports.
class Recorder final : public IPlayTileController {
public:
    // The overrides use nothing from the base, so an empty first argument and a null second one
    // are enough.
    Recorder() : IPlayTileController({}, nullptr) {}
    void OnTileClicked(std::shared_ptr<IHandTileView> view) override { Note("click", view); }
    void OnTileDragBegin(std::shared_ptr<IHandTileView> view) override { Note("begin", view); }
    void OnTileDrag(std::shared_ptr<IHandTileView> view) override { Note("drag", view); }
    engine::Task<> OnTileDragEnd(std::shared_ptr<IHandTileView> view) override {
        Note("end", view);
        // Makes this a coroutine that finishes without waiting, once the call is noted.
        co_return;
    }
    void Note(std::string what, const std::shared_ptr<IHandTileView>& view) {
        // Joins the event and the tile's text, giving for example "begin 2|3", so one list shows
        // both the order and the tile.
        calls.push_back(what + " " + view->Tile().ToString());
    }
    std::vector<std::string> calls;
};

TEST_F(GameplayTileViewTest, AHandTileFollowsTheDragAndIgnoresItWhileDisconnected) {
    auto regular = engine::Object::Create<Recorder>();
    auto joker = engine::Object::Create<Recorder>();
    bool connected = true;
    const engine::Camera camera = engine::Camera::Overlay({1280, 720});
    // Set before the tiles are made, as the factory hands them their input. isConnected reads the
    // local by reference, so changing it later also affects a tile that already exists.
    factory.SetPlayControllers(engine::Ref<IPlayTileController>(regular), engine::Ref<IPlayTileController>(joker),
                               {.camera = [&]() -> const engine::Camera& { return camera; },
                                .targetSize = [] { return glm::ivec2(1280, 720); },
                                .isConnected = [&] { return connected; }});
    auto view = factory.GetGameplayTileView({.Tile = ZuvivaTile(2, 3)}, true, {});
    view->GetNode()->SetWorldPosition({600, 100, 0});
    auto play = view->GetNode()->GetComponent<TilePlay>();
    ASSERT_TRUE(play);

    // The camera and the target are both 1280 by 720, so one pointer pixel is one world unit.
    // Gripping at (610, 110) a tile that stands at (600, 100) leaves an offset of (10, 10), and
    // moving the pointer to (710, 310) puts the tile at (700, 300).
    engine::ui::PointerData pointer{.position = {610, 110}};
    play->OnBeginDrag(pointer);
    pointer.position = {710, 310};
    play->OnDrag(pointer);
    play->OnEndDrag(pointer);
    EXPECT_NEAR(view->GetNode()->WorldPosition().x, 700, 1e-3F) << "the grip on the tile is kept";
    EXPECT_NEAR(view->GetNode()->WorldPosition().y, 300, 1e-3F);

    // While disconnected, the drag to 900 must not move the tile to 890, and neither the drag nor
    // its end reaches the controller. The click still does, which is why it is the fourth and last
    // call recorded.
    connected = false;
    pointer.position = {900, 500};
    play->OnDrag(pointer);
    play->OnEndDrag(pointer);
    play->OnPointerClick(pointer);
    EXPECT_NEAR(view->GetNode()->WorldPosition().x, 700, 1e-3F);
    EXPECT_THAT(regular->calls, ::testing::ElementsAre("begin 2|3", "drag 2|3", "end 2|3", "click 2|3"));

    // The tile decides which controller hears it: this click goes to the joker recorder and leaves
    // the regular one's list as it was.
    auto jokerView = factory.GetGameplayTileView({.Tile = ZuvivaTileFactory::CreateBlankJoker("J1")}, true, {});
    jokerView->GetNode()->GetComponent<TilePlay>()->OnPointerClick(pointer);
    EXPECT_THAT(joker->calls, ::testing::SizeIs(1));
    EXPECT_FALSE(
        factory.GetGameplayTileView({.Tile = ZuvivaTile(1, 1)}, false, {})->GetNode()->GetComponent<TilePlay>())
        << "board tiles take no input";

    // Fetched while TilePlay still exists, because play cannot be used once the component is
    // destroyed. DestroyPending carries out the deferred removal, and the second
    // RemoveTilePlayInput then finds nothing and logs an error instead of failing.
    auto hand = play->HandTile();
    hand->RemoveTilePlayInput();
    engine::Object::DestroyPending();
    EXPECT_FALSE(view->GetNode()->GetComponent<TilePlay>()) << "a tile laid on the board takes no more input";
    hand->RemoveTilePlayInput();
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("TilePlay component could not be found")));
}

} // namespace
} // namespace zuviva
