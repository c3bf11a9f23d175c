#include "features/tollmere/lounge/prison/TollmerePrisonView.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "tests/features/tollmere/lounge/LoungeFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Normal and Free are sibling panels in the same box, so a test tells waiting from freed by which
// of them is active.
constexpr const char* SCREEN = "Prison/Screen";
constexpr const char* NORMAL = "Prison/Screen/Box/Normal";
constexpr const char* FREE = "Prison/Screen/Box/Free";

class TollmerePrisonViewTest : public LoungeFixture {
protected:
    void SetUp() override {
        LoungeFixture::SetUp();
        // The node is renamed because the paths in this file start at Prison.
        Make("features/tollmere/lounge/prison/prison")->SetName("Prison");
        board = lounge->AddComponent<StandInBoard>();
        // The prison tile at 21 and the player's tile at 3, each with its anchor and its goods decoration.
        for (int i = 0; i < BaseTollmereController::BOARD_TILES; ++i) {
            auto tile = engine::Node::Create("Tile" + std::to_string(i), lounge);
            // Tiles stand ten units apart, so a tile's index can be read from its position: tile
            // 21 lies at 210, the first number in the expected zoom calls.
            tile->SetLocalPosition({static_cast<float>(i * 10), 0, 0});
            auto first = engine::Node::Create("Slot", tile);
            engine::Node::Create("Anchor", first);
            board->tiles.push_back(tile);
        }
        view = lounge->Find("Prison")->GetComponent<TollmerePrisonView>();
    }
    // Brings the lounge up with the player already in prison. The plan comes before the bind, and
    // the loading event comes last because the screen stays shut until it is raised.
    void EnterAndLand(int price = 50) {
        GivePlan({.prisonEnd = Later(), .price = price, .tile = 21});
        Bind();
        controller->onLoungeLoadingFinish.Raise();
        RunFrames(2);
    }
    /// The price after a roll that kept the player in.
    void TurnEndsAt(int price) {
        // The price is written before the event, as the turn's end is what makes the view compare
        // it with the price it showed last.
        controller->progress()->outOfPrisonPrice = price;
        controller->onTurnEnd.Raise();
        RunFrames(1);
    }
    /// Frames until the routine has ended, at most ten seconds' worth, and whether it ended well.
    bool Run(const engine::Task<>& routine, const std::function<void()>& eachFrame = {}) {
        // A routine that is already done takes no frame. The hook runs after every frame,
        // including the last, so a state that is gone again by the end can still be noticed.
        for (int frame = 0; frame < 600 && !routine.IsDone(); ++frame) {
            RunFrames(1);
            if (eachFrame)
                eachFrame();
        }
        return routine.IsSucceeded();
    }

    engine::Ref<StandInBoard> board;
    engine::Ref<TollmerePrisonView> view;
};

TEST_F(TollmerePrisonViewTest, OpeningInPrisonShowsTheScreenOnceLoadedWithoutTheZoom) {
    GivePlan({.prisonEnd = Later(), .requiredRoll = 6, .gems = 20, .tile = 21});
    Bind();
    RunFrames(1);
    // Binding alone must not open the screen; it waits for the loading event below.
    EXPECT_FALSE(ActiveAt(SCREEN));

    controller->onLoungeLoadingFinish.Raise();
    RunFrames(2);
    EXPECT_TRUE(ActiveAt(NORMAL));
    EXPECT_FALSE(ActiveAt(FREE));
    EXPECT_EQ(TextAt("Prison/Screen/Box/Normal/Price/Cost"), "50");
    // The first price has nothing to be compared with, so no drop shows.
    EXPECT_FALSE(ActiveAt("Prison/Screen/Box/Normal/Price/Drop"));
    EXPECT_EQ(TextAt("Prison/Screen/Box/Gems/Value"), "20");
    // Sprite faces count from zero, which is why a required roll of 6 draws index 5.
    EXPECT_EQ(TextAt("Prison/Screen/Box/Normal/Roll"), "Roll <sprite=\"tollmerePrisonDices\" index=5> to break free!");
    // Part of a second may have passed before the text is read, so the last minute below the full
    // hour is accepted too.
    EXPECT_THAT(TextAt("Prison/Screen/Box/Normal/Timer/Value"), testing::AnyOf("01:00:00", HasSubstr("00:59:")));
    // The hint shows with the roll that frees, and points at the roll button; no camera moved.
    EXPECT_TRUE(ActiveAt("Prison/Screen/Ftue/Tip"));
    EXPECT_EQ(TextAt("Prison/Screen/Ftue/Tip/Body/Text"), "Roll a 6 to break out, or wait for the doors to open!");
    EXPECT_THAT(board->calls, ElementsAre("hand on"));
}

TEST_F(TollmerePrisonViewTest, EachTurnInPrisonShowsThePriceDropSinceTheLast) {
    EnterAndLand(50);
    // From 50 to 40 the drop reads -10; from 40 to 25 it then reads -15, measured from the last
    // price and not from the first.
    TurnEndsAt(40);
    EXPECT_EQ(TextAt("Prison/Screen/Box/Normal/Price/Cost"), "40");
    EXPECT_TRUE(ActiveAt("Prison/Screen/Box/Normal/Price/Drop"));
    EXPECT_EQ(TextAt("Prison/Screen/Box/Normal/Price/Drop"), "-10");
    // The drop is filled from its own pattern each time, not from the last drop shown.
    TurnEndsAt(25);
    EXPECT_EQ(TextAt("Prison/Screen/Box/Normal/Price/Drop"), "-15");
    // The same price twice makes a drop of zero, which hides the label instead of showing a
    // nought.
    TurnEndsAt(25);
    EXPECT_FALSE(ActiveAt("Prison/Screen/Box/Normal/Price/Drop"));
}

TEST_F(TollmerePrisonViewTest, RequiredRollPicksAFaceOfTheSix) {
    // The face is the roll less one, held between 0 and 5: 9 would give 8 and ends at 5, while 0
    // and -3 fall below the range and end at 0.
    for (const auto& [roll, face] : std::vector<std::pair<int, int>>{{6, 5}, {1, 0}, {0, 0}, {9, 5}, {-3, 0}})
        EXPECT_EQ(TollmerePrisonView::RequiredRollFace(roll), face) << roll;
}

TEST_F(TollmerePrisonViewTest, EnteringZoomsToThePlayersTileThenSwingsToTheCentre) {
    GivePlan({.prisonEnd = Later(), .tile = 21});
    Bind();
    // The loading event is not raised here: the routine itself opens the screen once the camera
    // moves are over.
    EXPECT_TRUE(Run(view->EnterPrisonRoutine()));
    RunFrames(2);
    // The exact list fixes the order as well: the hand appears after both camera moves.
    EXPECT_THAT(board->calls, ElementsAre("zoom 210 1 0.75", "centre 0.75", "hand on"));
    EXPECT_TRUE(ActiveAt(NORMAL));
}

TEST_F(TollmerePrisonViewTest, EveryWayOutShowsTheFreedPanelAndClosesTheScreen) {
    // The function starts one way out and hands back its running task; the message is what the
    // freed panel has to say for it.
    struct Case {
        const char* name;
        std::function<engine::Task<>(TollmerePrisonView&)> leave;
        const char* message;
    };
    for (const auto& [name, leave, message] : std::vector<Case>{
             {"roll", [](TollmerePrisonView& v) { return v.LeavePrisonByRollRoutine(4); },
              "You rolled a 4 and broke out!"},
             {"gems or advert", [](TollmerePrisonView& v) { return v.LeavePrisonByPayingGemsOrAd(); }, "You are free!"},
             {"price at zero", [](TollmerePrisonView& v) { return v.LeavePrisonByGemsReachingZeroRoutine(); },
              "You are free!"}}) {
        SCOPED_TRACE(name);
        EnterAndLand(40);
        // The cases share one fixture, so the calls made by entering and by earlier cases are
        // dropped before the exit is watched.
        board->calls.clear();
        bool freedShown = false;
        // The freed panel is closed again before the routine ends, so it has to be caught while
        // the frames run.
        auto watch = [this, &freedShown] { freedShown = freedShown || ActiveAt(FREE); };
        auto task = leave(*view.Get());
        // This exit first shows the price falling from 40 to 0. After one frame and half a second
        // more the board must still be untouched.
        if (std::string(name) == "price at zero") {
            RunFrames(1);
            EXPECT_EQ(TextAt("Prison/Screen/Box/Normal/Price/Drop"), "-40");
            EXPECT_EQ(TextAt("Prison/Screen/Box/Normal/Price/Cost"), "0");
            RunFor(0.5);
            EXPECT_THAT(board->calls, IsEmpty()) << "the leaving waits for the drop to be seen";
        }
        EXPECT_TRUE(Run(task, watch));
        EXPECT_TRUE(freedShown);
        // The text stays in its node after the screen has closed, so it can be read at the end.
        EXPECT_EQ(TextAt("Prison/Screen/Box/Free/Message"), message);
        EXPECT_FALSE(ActiveAt(SCREEN));
        EXPECT_FALSE(view->isInExitRoutine());
        EXPECT_EQ(view->lastGemCost(), 0);
        EXPECT_THAT(board->calls, testing::Contains("zoom 210 1 0.75"));
        EXPECT_THAT(board->calls, testing::Contains("follow 1"));
    }
}

TEST_F(TollmerePrisonViewTest, TheTimeRunningOutTakesTheControlsOnlyWhileItLeaves) {
    EnterAndLand();
    std::vector<bool> interactable;
    // Subscribed after landing, so the list holds the changes made by the exit and none from the
    // opening.
    controller->onInteractableChange.Subscribe(*controller, [&](bool value) { interactable.push_back(value); });
    controller->onPrisonTimerEnd.Raise();
    RunFrames(1);
    EXPECT_FALSE(controller->isInteractable());
    // A second end while it leaves does nothing more.
    controller->onPrisonTimerEnd.Raise();
    RunFor(5);
    EXPECT_TRUE(controller->isInteractable());
    // Exactly one pair: a second exit started by the repeated event would have added to the list.
    EXPECT_THAT(interactable, ElementsAre(false, true));
    EXPECT_FALSE(ActiveAt(SCREEN));
}

TEST_F(TollmerePrisonViewTest, TheHintIsDoneByTheFirstRollAndNotShownAgain) {
    EnterAndLand();
    controller->onRollClick.Raise();
    EXPECT_FALSE(ActiveAt("Prison/Screen/Ftue/Tip"));
    // The hint's end is stored under this key, outside the view, and the toggling below relies on
    // it.
    EXPECT_TRUE(host->LoadKeyValue("tollmere ftue prison"));
    EXPECT_THAT(board->calls, ElementsAre("hand on", "hand off"));
    auto ftue = lounge->Find("Prison/Screen/Ftue");
    // Switching the node off and on gives the hint a fresh chance to appear; neither the tip nor a
    // second "hand on" may follow.
    ftue->SetActive(false);
    ftue->SetActive(true);
    EXPECT_FALSE(ActiveAt("Prison/Screen/Ftue/Tip"));
    EXPECT_THAT(board->calls, ElementsAre("hand on", "hand off"));
}

TEST_F(TollmerePrisonViewTest, PayAndAdvertButtonsActOnlyInPrisonWhileTheControlsAreOn) {
    EnterAndLand();
    auto pay = lounge->Find("Prison/Screen/Box/Normal/Buttons/Pay")->GetComponent<engine::ui::Button>();
    controller->SetInteractable(false);
    pay->Press();
    EXPECT_THAT(comms.sent, IsEmpty());
    controller->SetInteractable(true);
    pay->Press();
    // 20 gems do not pay a price of 50: the store's message for gems is asked for instead.
    EXPECT_THAT(comms.sent, IsEmpty());
    // A single trigger also shows that the earlier press, made while the controls were off, asked
    // for nothing.
    EXPECT_THAT(controller->triggers, ElementsAre(34));
    // The balance is looked at when the button is pressed, so 60 gems against a price of 50 count
    // without a new bind.
    controller->progress()->gemBalance = 60;
    pay->Press();
    EXPECT_THAT(comms.sent, ElementsAre("Q8"));
}

} // namespace
} // namespace zuviva
