/*
 * Exercises the board's views over one controller that is fed by hand-written messages: tiles and
 * piece, die, cameras, roll button, go bar, dice offer and tutorial. The base fixture writes small
 * XML templates to a temporary folder and loads them as the controller's skin. Derived fixtures
 * and tests instantiate a template or add a component, and bind it with SetModel once the
 * controller has its plan and progress. They then raise controller events or call view methods,
 * let simulated time run, and read the result from nodes, priorities, sent commands and logged
 * errors.
 */
#include "features/tollmere/lounge/board/TollmereBoardViews.h"

#include "common/time/DateUtils.h"
#include "comms/models/features/FeatureSkin.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/clips/ClipLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "features/framework/views/RegisterFeatureViews.h"
#include "features/tollmere/comms/TollmereCommands.h"
#include "features/tollmere/lounge/board/TollmereCameraViews.h"
#include "features/tollmere/lounge/board/TollmereFtueViews.h"
#include "features/tollmere/lounge/board/TollmereRollDiceButtonView.h"
#include "features/tollmere/lounge/board/TollmereSideViews.h"
#include "features/tollmere/views/RegisterTollmereViews.h"
#include "tests/features/tollmere/TollmereFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The flag is taken as a shared pointer by value, so the coroutine holds its own share of it. Play
// may give up and return while the routine is still under way, and a late finish then still writes
// to a live bool.
engine::Task<> MarkDone(engine::Task<> task, std::shared_ptr<bool> done) {
    co_await std::move(task);
    *done = true;
}

/// Go at 0, a banana at 4, coins everywhere else.
std::string Board() {
    std::string tiles;
    // These are plain strings, not format strings, so the doubled braces stay doubled. Progress
    // passes the result as an argument to fmt::format, which copies it unchanged. The whole board
    // starts "{{{BF,1,57}},{{C,200,-1}}," and the comma is left out only before tile 0.
    for (int i = 0; i < BaseTollmereController::BOARD_TILES; ++i)
        tiles += std::string(i ? "," : "") + (i == 0 ? "{{BF,1,57}}" : i == 4 ? "{{BF,1,51}}" : "{{C,200,-1}}");
    return "{" + tiles + "}";
}

/// A skin of 28 small tiles in a row, each with the board's tile animator, and coin and go decorations.
std::map<std::string, std::string> SkinFiles() {
    std::string tiles = "<Node name=\"Tiles\" size=\"0 0\">";
    // Here the text is a format string: {0} is the tile number and {1} its x, 20 apart for tiles
    // 10 wide. Tile 4 stands at 80 and the last one, 27, at 540.
    for (int i = 0; i < BaseTollmereController::BOARD_TILES; ++i)
        tiles += fmt::format(R"(<Node name="Tile{0}" size="10 10" x="{1}">
            <Animator controller="features/tollmere/board/anim/tile"/>
            <Node name="Face" size="10 10"><Node name="Anchor" size="0 0"/></Node>
            <Node name="Glow" size="10 10"><Image/></Node></Node>)",
                             i, i * 20);
    tiles += "</Node>";
    const std::string decoration = R"(<Node name="Decoration" size="0 0">
        <Animator controller="features/tollmere/board/anim/decoration"/><Node name="Icon" size="10 10"><Image/></Node>
        </Node>)";
    // Each key is a file name, and the templates are asked for by that name without its extension,
    // as in Instantiate("cameras"). The numbers in the XML are what the tests calculate with: lens
    // sizes 10, 20, 4 and 12, the Centre camera at x 100, a particle flight of 0.5 seconds and a
    // pause of 0.3 after the tutorial's collect. Changing one means changing the expectations that
    // rest on it.
    return {{"tiles.xml", tiles},
            {"coins.xml", decoration},
            {"go.xml", decoration},
            {"cameras.xml", R"(<Node name="Rig" size="1280 720">
                <Node name="World" size="0 0">
                  <Node name="Cameras" size="0 0">
                    <Node name="Follow" size="0 0"><FeatureVirtualCamera orthographicSize="10"/></Node>
                    <Node name="Centre" size="0 0" x="100"><FeatureVirtualCamera orthographicSize="20"/></Node>
                    <Node name="Zoom" size="0 0"><FeatureVirtualCamera orthographicSize="4"/></Node>
                    <Node name="ZoomTarget" size="0 0"/>
                    <Node name="Pan" size="0 0"><FeatureVirtualCamera orthographicSize="12"/></Node>
                  </Node>
                </Node>
                <Node name="Brain" size="0 0">
                  <FeatureCameraBrain/>
                  <TollmereCameraView _brain="#Brain" _normalCam="#World/Cameras/Follow" _centerCam="#World/Cameras/Centre"
                      _zoomCam="#World/Cameras/Zoom" _panCam="#World/Cameras/Pan" _zoomCamTarget="#World/Cameras/ZoomTarget"
                      _world="#World"/>
                </Node>
              </Node>)"},
            {"TollmereMainFtue.xml", R"(<Node name="Ftue" size="400 300">
                <TollmereFtueView _collectButton="#Collect" _afterCollectClickBeforeCloseDuration="0.3"/>
                <Node name="Collect" size="100 40"><Image/><Button/></Node>
              </Node>)"},
            {"gobar.xml", R"(<Node name="GoBar" size="180 240">
                <Animator controller="features/tollmere/board/anim/go_bar"/>
                <TollmereGoBarView _anim="#GoBar" _barAmount="#Bar/Count" _onClickButton="#Chest" _progressBar="#Bar"
                    _goParticles="#Particles" _goParticleDeliveryTarget="#Chest" _ftueHand="#Chest/Hand"
                    _ftueTooltipContainer="#Tooltip" _ftueTooltipBtn="#Tooltip" _goParticleMoveDuration="0.5"/>
                <Node name="Tooltip" size="100 50" active="false"><Image/><Button/></Node>
                <Node name="Chest" size="100 100"><Image/><Button/><Node name="Shine" size="10 10"><Image/></Node>
                  <Node name="Hand" size="10 10" active="false"/></Node>
                <Node name="Bar" size="150 30">
                  <FeatureProgressBar _progressBar="#Bar/Fill"/>
                  <Node name="Fill" anchor="stretch" size="0 0"><Image/></Node>
                  <Node name="Count" size="100 30"><Text/></Node>
                </Node>
                <Node name="Particles" size="10 10" active="false"/>
              </Node>)"},
            {"roll.xml", R"(<Node name="Roll" size="100 100">
                <Image/>
                <TollmereRollDiceButtonView _diceAmount="#Count" _rollButton="#Roll" _buyIcon="#Buy"/>
                <Button/>
                <Node name="Count" size="60 30"><Text/></Node>
                <Node name="Buy" size="10 10"/>
              </Node>)"}};
}

/// The board world's pieces over a controller whose plan puts the piece on `tile`.
class TollmereBoardViewsTest : public TollmereFixture {
protected:
    void SetUp() override {
        TollmereFixture::SetUp();
        // The templates name their components by type, as in TollmereGoBarView, so the views are
        // registered before a test instantiates a template.
        RegisterFeatureViews();
        RegisterTollmereViews();
        engine::ContentFolder folder;
        clips = std::make_shared<engine::ClipLibrary>();
        clips->AddSource(std::make_shared<engine::FolderSource>(folder.Path()));
        engine::Services::Install(clips);
        // A folder for each test: ctest runs the tests of this fixture side by side.
        const auto skinFolder = std::filesystem::path(::testing::TempDir()) / "tollmere_skin" /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(skinFolder);
        // The stream is a temporary that is destroyed at the end of the statement, so each file is
        // flushed and closed before the skin library gets the folder. A file left by an earlier
        // run is overwritten.
        for (const auto& [name, text] : SkinFiles())
            std::ofstream(skinFolder / name) << text;
        // Two sources are needed: the folder just written holds the templates, while the animator
        // controllers they refer to, such as features/tollmere/board/anim/tile, are not among the
        // written files and come from the content folder.
        skin.AddSource(std::make_shared<engine::FolderSource>(skinFolder));
        skin.AddSource(std::make_shared<engine::FolderSource>(folder.Path()));
        // Both checks accept whatever name they are given, so the templates need no real sprites
        // or styles behind them.
        skin.SetAssetCheck("sprite", [](std::string_view) { return true; });
        skin.SetAssetCheck("style", [](std::string_view) { return true; });
        clips->Install(skin);
        controller->skinTemplates = &skin;
        // Only the table of templates is filled, and each asset name maps to a template of the
        // same name. The tutorial is looked up through the TollmereMainFtue entry;
        // ASkinWithoutTheTutorialEndsItAtOnce installs a skin without it.
        controller->SetSkin(std::make_shared<FeatureSkin>(
            FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{},
            FeatureSkin::Assets<std::shared_ptr<const engine::AudioClip>>{},
            FeatureSkin::Assets<std::string>{
                {"tiles", "tiles"}, {"coins", "coins"}, {"go", "go"}, {"TollmereMainFtue", "TollmereMainFtue"}},
            nullptr, FeatureSkin::Assets<std::string>{}, FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{}));
        // Each request for go points is noted in order, false for a small delivery and true for a
        // big one, so a test can check both the size and the sequence.
        controller->onGoBarParticleRequest.Subscribe(*controller, [this](bool isBig) { deliveries.push_back(isBig); });
    }

    // Both messages go through the real parser, so the views see models built as from a received
    // command. Calling this again feeds the controller a new plan and new progress, which the
    // auto-roll test uses to start each case afresh.
    void Progress(int tile, int dice = 5) {
        controller->UpdatePlan(TollmereParser::ParsePlanCommand(Message("Q1{0,1,0,2000000000,5,{},{}}")));
        // In this format string "{{" and "}}" stand for single braces, and the three lone "{}"
        // take the dice, the tile and the board in that order. With 5 dice on tile 26 the text
        // starts "Q4{0,I,I,6,5,26,1,". The plan message above is a plain literal, so its "{}" are
        // empty lists.
        controller->UpdateProgress(TollmereParser::ParseProgressCommand(Message(
            fmt::format("Q4{{0,I,I,6,{},{},1,{{}},{{}},3,0,0,10,0,4,3,0,{{}},20,{},0}}", dice, tile, Board()))));
    }

    /// The board and the piece, bound to the controller, with the piece on `tile`.
    void MakeBoard(int tile) {
        Progress(tile);
        auto world = engine::Node::Create("World", canvas);
        world->AddComponent<engine::RectTransform>();
        // The world is made the controller's view before the board and the piece are created under
        // it and bound.
        controller->view = world;
        auto boardNode = engine::Node::Create("Board", world);
        boardNode->AddComponent<engine::RectTransform>();
        board = boardNode->AddComponent<TollmereBoardView>();
        auto pieceNode = engine::Node::Create("Piece", world);
        pieceNode->AddComponent<engine::RectTransform>();
        piece = pieceNode->AddComponent<TollmerePlayerCharacterView>();
        board->SetModel(controller);
        piece->SetModel(controller);
        RunFrames(3);
    }

    /// Runs the routine to its end, or for at most `seconds`; says whether it ended.
    bool Play(engine::Task<> routine, double seconds = 10) {
        // The wrapped task is dropped at once and the routine goes on as RunFor advances time, so
        // the shared flag is the only sign of its end.
        auto done = std::make_shared<bool>(false);
        std::ignore = MarkDone(std::move(routine), done);
        // The flag is tested before each step, so a routine that ends at once uses no time. Time
        // moves in steps of 0.1 second and the limit is rounded up to a step: a limit of 0.05
        // still allows one, and 0.2 allows two.
        for (double waited = 0; !*done && waited < seconds; waited += 0.1)
            RunFor(0.1);
        return *done;
    }

    // The fixture keeps its own reference to the library that it also installs as a service.
    std::shared_ptr<engine::ClipLibrary> clips;
    engine::TemplateLibrary skin;
    std::vector<bool> deliveries;
    engine::Ref<TollmereBoardView> board;
    engine::Ref<TollmerePlayerCharacterView> piece;
};

TEST_F(TollmereBoardViewsTest, AWalkPastGoQueuesTheSmallDeliveryUntilTheLandingHasPlayed) {
    MakeBoard(26);
    EXPECT_EQ(board->TilesAmount(), 28);
    EXPECT_EQ(piece->lastTileId(), 26);

    // On 28 tiles the way from 26 to 1 is 27, 0, 1, so the walk wraps round the end of the board
    // and crosses tile 0 without stopping on it.
    ASSERT_TRUE(Play(piece->MoveCharacter(1, eMoveType::regular)));
    EXPECT_EQ(piece->lastTileId(), 1);
    // Tile 0 was passed: it waits for its points, which fly only after the landing.
    EXPECT_EQ(board->PendingGoBursts(), 1U);
    EXPECT_THAT(deliveries, IsEmpty());
    EXPECT_TRUE(board->TileAnimator(0)->IsInState(TollmereBoardView::ANIMATION_GO_AWAIT_DELIVERY, 1));

    // MoveCharacter does not play the landing by itself, which is why the burst was still pending
    // after the walk. The test plays the landing by hand, and that releases the points of tile 0
    // although the piece landed on tile 1.
    ASSERT_TRUE(Play(board->OnTileLand(1, eTileType::realGood)));
    EXPECT_THAT(deliveries, ElementsAre(false));
    EXPECT_EQ(board->PendingGoBursts(), 0U);

    // Landing on the go tile itself makes the big delivery.
    ASSERT_TRUE(Play(board->OnTileLand(0, eTileType::go)));
    EXPECT_THAT(deliveries, ElementsAre(false, true));
}

TEST_F(TollmereBoardViewsTest, AMoveTowardATileOffTheBoardIsSkippedAndTheTilesLookupsStayOnIt) {
    MakeBoard(3);
    // The ids are the one just below the board, the one just past its last tile, and one far off.
    // The errors are cleared in each round because each must log exactly one. Play returning true
    // shows that the routine ended of itself within 0.2 seconds and did not hang.
    for (int tile : {-1, 28, 1000}) {
        errors.clear();
        EXPECT_TRUE(Play(piece->MoveCharacter(tile, eMoveType::regular), 0.2)) << tile;
        EXPECT_EQ(piece->lastTileId(), 3) << tile;
        ASSERT_EQ(errors.size(), 1U) << tile;
        EXPECT_THAT(errors.front(), HasSubstr("is not on the board of 28 tiles; the move is skipped"));
        // The board's own lookups answer tile 0 for an id off the board.
        EXPECT_EQ(board->GetTile(tile).Get(), board->GetTile(0).Get());
    }
    // A move to the tile the piece stands on ends at once.
    EXPECT_TRUE(Play(piece->MoveCharacter(3, eMoveType::regular), 0.05));
}

TEST_F(TollmereBoardViewsTest, TheDieShowsTheFaceOfEachValueAndKeepsTheLastForAnyOther) {
    auto node = engine::Node::Create("Code", canvas);
    node->AddComponent<engine::RectTransform>();
    auto faces = node->AddComponent<TollmereDieFaces>();
    for (int value = 1; value <= 6; ++value) {
        // FaceRotation gives an optional result, and reading it unchecked is right only because
        // the loop stays within 1 to 6.
        faces->SetTurn(*TollmereDiceRollerView::FaceRotation(value));
        EXPECT_EQ(faces->ShownFace(), value);
    }
    // The values next to the valid range give an empty result and not a rotation, so a caller must
    // check before it turns the die.
    EXPECT_FALSE(TollmereDiceRollerView::FaceRotation(0));
    EXPECT_FALSE(TollmereDiceRollerView::FaceRotation(7));
}

// The rig is instantiated here but not bound. Each test calls SetModel itself, so it decides when
// the camera view starts to listen to the controller.
class TollmereCameraViewTest : public TollmereBoardViewsTest {
protected:
    void SetUp() override {
        TollmereBoardViewsTest::SetUp();
        Progress(0);
        rig = skin.Instantiate("cameras", canvas);
        camera = rig->GetComponentInChildren<TollmereCameraView>();
    }
    // The list runs Follow, Centre, Zoom, Pan, and the expectations are read by that position. The
    // chosen camera has 999 and the others -999, so (999, -999, -999, -999) means that Follow is
    // live.
    std::vector<int> Priorities() const {
        std::vector<int> all;
        for (auto cam : {TollmereCameraView::Follow, TollmereCameraView::Centre, TollmereCameraView::Zoom,
                         TollmereCameraView::Pan})
            all.push_back(camera->Priority(cam));
        return all;
    }

    engine::Ref<engine::Node> rig;
    engine::Ref<TollmereCameraView> camera;
};

TEST_F(TollmereCameraViewTest, TurnsSwitchBetweenTheFreeAndTheFollowCameraButLeaveTheCentreWhereItIs) {
    camera->SetModel(controller);
    // Bound outside a turn, the view starts on the Pan camera, the free one.
    EXPECT_THAT(Priorities(), ElementsAre(-999, -999, -999, 999));
    controller->onTurnStart.Raise();
    EXPECT_THAT(Priorities(), ElementsAre(999, -999, -999, -999));
    EXPECT_EQ(camera->blendStyle(), eCameraBlendStyle::EaseIn);
    controller->onTurnEnd.Raise();
    EXPECT_THAT(Priorities(), ElementsAre(-999, -999, -999, 999));

    // The returned task is dropped because the priorities change with the call itself and not at
    // the end of the blend; no frame runs in this test.
    std::ignore = camera->ChangeToCenterCamera(0.2F, eCameraBlendStyle::EaseInOut);
    EXPECT_FALSE(camera->wasInNormalCam());
    // A turn that starts while the centre camera is live must not pull the view back to the piece,
    // so Centre keeps its 999.
    controller->onTurnStart.Raise();
    EXPECT_THAT(Priorities(), ElementsAre(-999, 999, -999, -999));
    // Outside a turn the way back is a cut to the free camera; during one it goes by the piece.
    controller->onTurnEnd.Raise();
    camera->ReturnToAppropriateNormalCamera();
    EXPECT_THAT(Priorities(), ElementsAre(-999, -999, -999, 999));
}

TEST_F(TollmereCameraViewTest, AZoomGoesThatShareOfTheWayFromTheFollowFramingToTheZoomCamerasOwn) {
    camera->SetModel(controller);
    // Follow has size 10 and Zoom 4, so half the way is 10 + (4 - 10) * 0.5 = 7. A share of 0
    // below gives the Follow size of 10 again, which also shows that the share is measured from
    // Follow and not from the last zoom.
    std::ignore = camera->ZoomToTarget(glm::vec3(0), 0.5F, 0, eCameraBlendStyle::Cut);
    EXPECT_FLOAT_EQ(camera->Camera(TollmereCameraView::Zoom)->OrthographicSize(), 7);
    EXPECT_THAT(Priorities(), ElementsAre(-999, -999, 999, -999));
    std::ignore = camera->ZoomToTarget(glm::vec3(0), 0, 0, eCameraBlendStyle::Cut);
    EXPECT_FLOAT_EQ(camera->Camera(TollmereCameraView::Zoom)->OrthographicSize(), 10);
}

TEST_F(TollmereCameraViewTest, ACustomBlendWithoutACurveIsLoggedAndBlendsLinearly) {
    camera->SetModel(controller);
    RunFrames(2);
    // The starting pose is read from the running camera after two frames, so the expected halfway
    // point is worked out from where the blend really begins.
    const auto from = camera->CurrentPose();
    std::ignore = camera->ChangeToCenterCamera(1, eCameraBlendStyle::Custom);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("tried to use a custom style without giving a curve")));
    // Half of the one-second blend has passed, and only a linear one is then halfway: from x 0 it
    // would be at 50 on its way to 100. The tolerances leave room for frame steps.
    RunFor(0.5);
    const auto halfway = camera->CurrentPose();
    EXPECT_NEAR(halfway.position.x, from.position.x + (100 - from.position.x) / 2, 2);
    EXPECT_NEAR(halfway.size, (from.size + 20) / 2, 0.3);
    // Together with the first 0.5 this makes 1.1 seconds, past the end of the blend, so the camera
    // must stand on the Centre position.
    RunFor(0.6);
    EXPECT_NEAR(camera->CurrentPose().position.x, 100, 0.01);
}

class TollmereRollDiceButtonViewTest : public TollmereBoardViewsTest {
protected:
    void SetUp() override {
        TollmereBoardViewsTest::SetUp();
        auto node = skin.Instantiate("roll", canvas);
        button = node->GetComponent<TollmereRollDiceButtonView>();
        count = node->Find("Count")->GetComponent<engine::ui::Text>();
        buy = node->Find("Buy");
        // Notes the auto-roll flag of each request that came without dice: false for a tap, true
        // for an auto-roll.
        controller->onInsufficientDice.Subscribe(*controller, [this](bool autoRoll) { missing.push_back(autoRoll); });
    }
    /// A press held for `seconds` and let go.
    void Press(double seconds) {
        // The pointer handlers are called directly, without the event system. Time runs between
        // down and up, so a hold can take effect while the press is still on, and one more frame
        // runs after the release.
        engine::ui::PointerData data;
        button->OnPointerDown(data);
        RunFor(seconds);
        button->OnPointerUp(data);
        RunFrames(1);
    }
    // Counts the roll commands among everything sent so far. The count is cumulative, so a test
    // either expects a running total or clears comms.sent first.
    std::size_t Rolls() const { return std::ranges::count(comms.sent, "Q5"); }

    engine::Ref<TollmereRollDiceButtonView> button;
    engine::Ref<engine::ui::Text> count;
    engine::Ref<engine::Node> buy;
    std::vector<bool> missing;
};

TEST_F(TollmereRollDiceButtonViewTest, ATapRollsAShortPressDoesNothingAndAHoldRollsAfterEveryTurn) {
    Progress(0, 5);
    button->SetModel(controller);
    EXPECT_EQ(count->Value(), "X5");
    EXPECT_FALSE(buy->ActiveSelf());

    // The three lengths used here fall on each side of the button's limits: 0.2 seconds is a tap,
    // 0.5 is too long for a tap and too short for a hold, and 1.1 is a hold.
    Press(0.2);
    EXPECT_EQ(Rolls(), 1U);
    // The controls are opened again after each roll, so that a missing roll afterwards comes from
    // the length of the press, or from a stopped auto-roll, and not from closed controls.
    controller->SetInteractable(true);
    Press(0.5);
    EXPECT_EQ(Rolls(), 1U);

    Press(1.1);
    EXPECT_EQ(Rolls(), 2U);
    EXPECT_TRUE(button->isAutoRoll());
    controller->SetInteractable(true);
    // With the auto-roll on, the end of a turn sends the next roll without a press, so the total
    // goes from 2 to 3.
    controller->onTurnEnd.Raise();
    EXPECT_EQ(Rolls(), 3U);
    // The boss's death stops it; so does a press.
    controller->onBossHealthChanged.Raise(false);
    EXPECT_FALSE(button->isAutoRoll());
    controller->SetInteractable(true);
    // The same turn end that rolled before now leaves the total at 3, which shows that the
    // auto-roll has really stopped and not only its flag.
    controller->onTurnEnd.Raise();
    EXPECT_EQ(Rolls(), 3U);
}

TEST_F(TollmereRollDiceButtonViewTest, AutoRollStopsAtATurnEndInPrisonOrWithAPrizeToCollectAndAtTheLastRoll) {
    struct Case {
        std::string why;
        std::function<void(TollmereProgressModel&)> change;
    };
    // Each case changes one thing in the progress that must stop the auto-roll, and its text names
    // the case in a failure. The prison ends 600 seconds ahead, far enough not to run out during
    // the test.
    for (const auto& [why, change] : std::vector<Case>{
             {"prison", [](TollmereProgressModel& p) { p.prisonEndDate = DateUtils::UnixTimestamp() + 600; }},
             {"a tier to collect", [](TollmereProgressModel& p) { p.tierState = "C"; }},
             {"the plan to collect", [](TollmereProgressModel& p) { p.planState = "C"; }},
             {"no rolls left", [](TollmereProgressModel& p) { p.diceAmount = 0; }}}) {
        // Every round starts with new progress, so one case's change does not reach the next. The
        // sent commands are cleared too, because Rolls counts them all.
        Progress(0, 5);
        button->SetModel(controller);
        comms.sent.clear();
        Press(1.1);
        ASSERT_TRUE(button->isAutoRoll()) << why;
        // The change comes only after the hold has started the auto-roll, as if the running turn
        // had brought it about. The one roll expected below is the hold's own.
        change(*controller->progress());
        controller->SetInteractable(true);
        controller->onTurnEnd.Raise();
        EXPECT_FALSE(button->isAutoRoll()) << why;
        EXPECT_EQ(Rolls(), 1U) << why << ": no roll at that turn end";
    }
}

TEST_F(TollmereRollDiceButtonViewTest, WithoutRollsTheBuyMarkShowsAndATapAsksForTheOffer) {
    Progress(0, 0);
    button->SetModel(controller);
    EXPECT_EQ(count->Value(), "X0");
    EXPECT_TRUE(buy->ActiveSelf());
    // Without dice the tap sends no roll command. It raises onInsufficientDice instead, with false
    // because no auto-roll was running.
    Press(0.1);
    EXPECT_EQ(Rolls(), 0U);
    EXPECT_THAT(missing, ElementsAre(false));
}

class TollmereGoBarViewTest : public TollmereBoardViewsTest {
protected:
    void SetUp() override {
        TollmereBoardViewsTest::SetUp();
        Progress(0);
        // The balance is set before the bar is bound, so its first drawing already shows 40 of
        // 100.
        Go(40, 100);
        node = skin.Instantiate("gobar", canvas);
        bar = node->GetComponent<TollmereGoBarView>();
        bar->SetModel(controller);
        RunFrames(2);
    }
    // Writes straight into the progress model and raises no event. The bar learns of the new
    // values only when a test raises onGoBarFillChanged or a particle request.
    void Go(int balance, int threshold) {
        controller->progress()->goBalance = balance;
        controller->progress()->goThreshold = threshold;
    }
    /// Sets the balance, lets the bar redraw and says what its animator then plays.
    std::string Fill(int balance) {
        Go(balance, 100);
        controller->onGoBarFillChanged.Raise();
        // One frame lets the animator enter the state that the redraw asked for. A longer wait
        // could carry it on from a fill to its idle state.
        RunFrames(1);
        // The first state that matches is returned; "none" means that the animator is in some
        // other state.
        for (const char* state : {"filled", "filled to full", "idle full", "idle not full"})
            if (node->GetComponent<engine::Animator>()->IsInState(state))
                return state;
        return "none";
    }
    std::string Count() const { return node->Find("Bar/Count")->GetComponent<engine::ui::Text>()->Value(); }

    engine::Ref<engine::Node> node;
    engine::Ref<TollmereGoBarView> bar;
};

TEST_F(TollmereGoBarViewTest, TheCountShowsTheWholeBalanceWhileTheBarAndItsLookMoveOnlyWithTheClampedValue) {
    EXPECT_EQ(Count(), "40/100");
    EXPECT_EQ(Fill(100), "filled to full");
    EXPECT_TRUE(node->Find("Chest/Hand")->ActiveSelf()) << "a full bar points at the chest until it is opened";
    // Two seconds let the fill play out, so the animator rests in "idle full" before the next
    // change.
    RunFor(2);
    EXPECT_EQ(Fill(130), "idle full") << "still full: the bar is not drawn again";
    EXPECT_EQ(Count(), "130/100");
    // 130 and 150 are both held to 100, the value the bar already shows, so only the text follows
    // the balance. The drop to 0 changes the held value and so plays "filled" again.
    EXPECT_EQ(Fill(150), "idle full");
    EXPECT_EQ(Count(), "150/100");
    EXPECT_EQ(Fill(0), "filled");

    // The chest's tap while the hand shows puts the hand away for good.
    Fill(100);
    node->Find("Chest")->GetComponent<engine::ui::Button>()->clicked.Raise();
    EXPECT_FALSE(node->Find("Chest/Hand")->ActiveSelf());
    // The tap is stored under a key, so the hand stays away even when the bar empties and fills up
    // again.
    EXPECT_TRUE(host->LoadKeyValue("tollmere ftue go bar"));
    Fill(0);
    Fill(100);
    EXPECT_FALSE(node->Find("Chest/Hand")->ActiveSelf());
}

TEST_F(TollmereGoBarViewTest, TheFirstDeliveryShowsTheTooltipUntilATapOrFiveSecondsAndOnlyOnce) {
    const auto tooltip = node->Find("Tooltip");
    const auto chest = node->Find("Chest")->GetComponent<engine::ui::Button>();
    // The first round closes the tooltip with a tap and the second lets it run out.
    for (const bool tap : {true, false}) {
        // The mark for a seen tooltip is cleared, so that the second round counts as a first
        // delivery as well.
        host->SaveKeyValue("tollmere ftue first go", false);
        Go(41, 100);
        controller->onGoBarParticleRequest.Raise(false);
        // The particles fly for 0.5 seconds, so at 0.5 the tooltip is still hidden and by 0.8 it
        // must be open.
        RunFor(0.5);
        EXPECT_FALSE(tooltip->ActiveSelf()) << "the points are still on their way";
        RunFor(0.3);
        EXPECT_EQ(Count(), "41/100");
        ASSERT_TRUE(tooltip->ActiveSelf());
        // The chest takes no taps while the tooltip is open, and is given back once it closes.
        EXPECT_FALSE(chest->IsInteractable());
        if (tap)
            tooltip->GetComponent<engine::ui::Button>()->clicked.Raise();
        // The tooltip opened between 0.5 and 0.8 seconds. Without a tap it is thus 4.5 to 4.8
        // seconds old after this wait, still below five, and 5.1 to 5.4 after the next 0.6, when
        // it must be gone.
        RunFor(tap ? 0.1 : 4.5);
        EXPECT_TRUE(tooltip->ActiveSelf() != tap) << (tap ? "a tap closes it" : "it stays up to five seconds");
        RunFor(0.6);
        EXPECT_FALSE(tooltip->ActiveSelf());
        EXPECT_TRUE(chest->IsInteractable());
        EXPECT_TRUE(host->LoadKeyValue("tollmere ftue first go"));
    }
    // The last round left the mark set, so even a big delivery no longer opens the tooltip.
    controller->onGoBarParticleRequest.Raise(true);
    RunFor(1);
    EXPECT_FALSE(tooltip->ActiveSelf()) << "a seen tooltip does not come back";
}

class TollmereInsufficientDiceViewTest : public TollmereBoardViewsTest {};

TEST_F(TollmereInsufficientDiceViewTest,
       ARollWithoutDiceOpensTheOfferAtOnceOrAfterTheDelayOfAnAutoRollOnceInTwoSeconds) {
    Progress(0, 0);
    auto node = engine::Node::Create("Missing", canvas);
    auto view = node->AddComponent<TollmereInsufficientDiceView>();
    view->SetModel(controller);
    const std::vector<int> offer{TollmereLoungeConstants::IMS_TRIGGER_INSUFFICIANT_TOLLMERE_ROLLS};

    // The click goes to the controller and not to a button, so the test covers only the way from
    // the controller's event to the offer.
    controller->OnRollDiceClick(false);
    EXPECT_EQ(controller->triggers, offer) << "a tap opens the offer at once";
    RunFor(1);
    controller->OnRollDiceClick(false);
    EXPECT_EQ(controller->triggers, offer) << "once in two seconds";
    // With the second before it this makes 2.1, so the two-second hold after the first offer is
    // over and cannot hide the next one.
    RunFor(1.1);
    controller->triggers.clear();

    controller->OnRollDiceClick(true);
    // The checks at 0.9 and 1.1 seconds enclose the one-second delay of an auto-roll.
    RunFor(0.9);
    EXPECT_THAT(controller->triggers, IsEmpty()) << "an auto-roll waits a second";
    RunFor(0.2);
    EXPECT_EQ(controller->triggers, offer);

    // The tutorial's promised rolls hold the offer back.
    RunFor(2.1);
    controller->triggers.clear();
    // The wait of 2.1 seconds above has already ended the two-second hold, so the missing offer
    // can only come from the five rolls that this message promises.
    controller->OnFtueMessageReceived(TollmereParser::ParseTollmereFtueCommand(Message("Q9{0,5}")));
    controller->OnRollDiceClick(false);
    EXPECT_THAT(controller->triggers, IsEmpty());
}

class TollmereFtueTest : public TollmereBoardViewsTest {
protected:
    /// A lounge whose tutorial initializer waits for the loading to finish, with a tutorial of five rolls.
    engine::Ref<TollmereFtueInitializer> Initializer() {
        // The tutorial message arrives before the initializer exists and is bound. The loading
        // event is left to the test, which can then look at the state before and after it.
        Progress(0, 5);
        controller->OnFtueMessageReceived(TollmereParser::ParseTollmereFtueCommand(Message("Q9{0,5}")));
        auto node = engine::Node::Create("Ftue", canvas);
        node->AddComponent<engine::RectTransform>();
        auto initializer = node->AddComponent<TollmereFtueInitializer>();
        initializer->SetModel(controller);
        return initializer;
    }
};

TEST_F(TollmereFtueTest, TheTutorialShowsOnceTheLoungeHasLoadedAndItsCollectEndsItAfterItsPause) {
    auto initializer = Initializer();
    EXPECT_FALSE(initializer->ftueInstance());
    controller->onLoungeLoadingFinish.Raise();
    auto ftue = initializer->ftueInstance();
    ASSERT_TRUE(ftue);
    bool closed = false;
    controller->onMainFtueClose.Subscribe(*controller, [&closed] { closed = true; });
    ftue->Find("Collect")->GetComponent<engine::ui::Button>()->clicked.Raise();
    // The checks at 0.2 and 0.4 seconds enclose the pause of 0.3 that the template sets. The end
    // command goes out when the tutorial closes, not on the tap.
    RunFor(0.2);
    EXPECT_THAT(comms.sent, IsEmpty());
    RunFor(0.2);
    EXPECT_TRUE(closed);
    EXPECT_THAT(comms.sent, ElementsAre("Q9"));
    EXPECT_FALSE(controller->hasNewPlanFtue());
    // The instance is checked one frame after the close, when it must be gone.
    RunFrames(1);
    EXPECT_FALSE(initializer->ftueInstance());
}

TEST_F(TollmereFtueTest, ASkinWithoutTheTutorialEndsItAtOnce) {
    // The skin is replaced before the initializer is made, and its table of templates is empty, so
    // the lookup of the tutorial finds nothing.
    controller->SetSkin(std::make_shared<FeatureSkin>(
        FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{},
        FeatureSkin::Assets<std::shared_ptr<const engine::AudioClip>>{}, FeatureSkin::Assets<std::string>{}, nullptr,
        FeatureSkin::Assets<std::string>{}, FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{}));
    auto initializer = Initializer();
    controller->onLoungeLoadingFinish.Raise();
    EXPECT_FALSE(initializer->ftueInstance());
    // No time has passed since the loading event, so the end command is sent within that event's
    // own call. Without it the tutorial would stay pending for a skin that cannot show it.
    EXPECT_THAT(comms.sent, ElementsAre("Q9"));
    EXPECT_THAT(errors, ::testing::Contains(HasSubstr("No FTUE found auto completing ftue")));
}

} // namespace
} // namespace zuviva
