/*
 * Drives a board of trays through its controller, as the input back-ends would, and checks where
 * the tiles end up. A gesture goes from select through drag start and moves to completion. A
 * rejected drop is settled within that last call, while an accepted one stays in DropAccepted
 * until time has run for the tile to snap into place. The fixtures log state changes, tray events
 * or gesture calls, so that order is checked as well as counts. Further tests feed the touch
 * back-end from a gesture system shared by the whole process, and measure a moving node's speed.
 */
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "tests/ui/ToolkitFixture.h"
#include "ui/dragdrop/DragAndDropArea.h"
#include "ui/dragdrop/DragAndDropController.h"
#include "ui/dragdrop/DragAndDropInput.h"
#include "ui/dragdrop/MotionHelpers.h"
#include "ui/geometry/RectTransformExtensions.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zuviva {
namespace {

using State = DragAndDropController::State;

/// The toolkit's board: trays left (tiles, stacked upwards), middle (tiles, hanging down) and right (face-up tiles,
/// stacked upwards), each holding what the test gives it, with a log of their events.
class DragAndDropTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // BoardName is virtual and is called here, not in a constructor, so a derived fixture's
        // choice of board takes effect.
        board = Load(BoardName());
        RunFrames(1);
        controller = board->GetComponent<DragAndDropController>();
        // The controller asks this function instead of looking for a real mouse, so a test can
        // take the mouse away halfway through by clearing the flag.
        controller->mousePresent = [this] { return mouse; };
        controller->onStateChange = [this](State now, State) { states.push_back(now); };
        left = Area("Left");
        middle = Area("Middle");
        right = Area("Right");
        for (auto* area : {left, middle, right})
            Watch(*area);
    }
    virtual std::string BoardName() const { return "ui/toolkit/dragdrop_board"; }
    // Gives a bare pointer, because the board's node keeps the area alive. Once a test destroys
    // that node, the matching member must not be used again.
    DragAndDropArea* Area(const char* name) {
        return board->FindDescendant(name)->GetComponent<DragAndDropArea>().Lock().get();
    }
    void Watch(DragAndDropArea& area) {
        const std::string name = area.GetNode()->Name();
        // The subscriptions outlive this call, so each holds a copy of the helper with its own
        // copy of the tray's name. All trays write to one log, which keeps the order of events
        // between trays.
        auto note = [this, name](const std::string& what) { events.push_back(name + " " + what); };
        area.onEnterArea.Subscribe(area, [note](auto*) { note("enter"); });
        area.onExitArea.Subscribe(area, [note](auto*) { note("exit"); });
        area.onSelected.Subscribe(area, [note](auto*) { note("selected"); });
        area.onDeselected.Subscribe(area, [note](auto*) { note("deselected"); });
        area.onClick.Subscribe(area, [note](auto*) { note("click"); });
        area.onDragStart.Subscribe(area, [note](auto*, auto) { note("dragStart"); });
        area.onDragStop.Subscribe(area, [note](auto*, auto) { note("dragStop"); });
        area.onDropRejected.Subscribe(area, [note](auto*, auto) { note("dropRejected"); });
        area.onDropAccepted.Subscribe(
            area, [note](auto*, DragAndDropArea* from, auto) { note("dropAccepted from " + from->GetNode()->Name()); });
        area.onElementsAdded.Subscribe(area, [note](auto*, DragAndDropArea* from, int count) {
            note("added " + std::to_string(count) + (from ? " from " + from->GetNode()->Name() : ""));
        });
        area.onElementsRemoved.Subscribe(area, [note](auto*, int count) { note("removed " + std::to_string(count)); });
    }
    static glm::vec2 Centre(const DragAndDropArea& area) {
        return RectTransformExtensions::GetScreenRect(*area.container().Lock()).Center();
    }
    /// Presses on `from`, follows the finger to `to` over a second of frames, and lets go.
    void DragTo(DragAndDropArea& from, glm::vec2 to) {
        const glm::vec2 start = Centre(from);
        controller->OnSelectGesture(start);
        controller->OnDragGestureStart(start);
        // The finger covers the way in 30 frames, being halfway at i = 15, and then rests on the
        // target for another 30. The rest lets the tile catch up, since a drop is judged by where
        // the tile is shown.
        for (int i = 1; i <= 60; ++i) {
            RunFrames(1);
            controller->OnMoveGesture(start + (to - start) * std::min(1.0F, i / 30.0F), {});
        }
        controller->OnDragGestureComplete();
    }
    // Clears the log after comparing, so each call covers just the events since the one before.
    void Events(std::initializer_list<const char*> expected) {
        EXPECT_EQ(events, std::vector<std::string>(expected.begin(), expected.end()));
        events.clear();
    }

    engine::Ref<engine::Node> board;
    engine::Ref<DragAndDropController> controller;
    DragAndDropArea* left = nullptr;
    DragAndDropArea* middle = nullptr;
    DragAndDropArea* right = nullptr;
    bool mouse = true;
    std::vector<State> states;
    std::vector<std::string> events;
};

TEST_F(DragAndDropTest, TheStackHangsFromItsEdgeAndIsPressedTogetherWhenItOverflows) {
    // The middle tray: 300 high from y 0, padding 10, spacing 5, from the top.
    const auto& three = middle->CalculatePositions(3, 40);
    EXPECT_FLOAT_EQ(three[0].y, 270);
    EXPECT_FLOAT_EQ(three[1].y, 225);
    EXPECT_FLOAT_EQ(three[2].y, 180);
    // Ten tiles would need 10 * 40 + 9 * 5 = 445, more than the tray has. The first stays at 270,
    // the last goes to 20, half a tile above the bottom edge, and the nine steps between share the
    // 250.
    const auto& ten = middle->CalculatePositions(10, 40);
    EXPECT_FLOAT_EQ(ten[0].y, 270);
    EXPECT_NEAR(ten[1].y, 270 - 250.0F / 9, 1e-3);
    EXPECT_NEAR(ten[9].y, 20, 1e-3);
    EXPECT_FLOAT_EQ(middle->CalculatePositions(1, 400)[0].y, 300 - 200 - 10) << "one taller than the tray";
    EXPECT_FLOAT_EQ(left->CalculatePositions(1, 40)[0].y, 12 + 20) << "from the bottom";
    EXPECT_THROW(middle->CalculatePositions(65, 40), std::out_of_range);

    middle->Add(3);
    // Adding puts the tiles in the tray at once, but their positions are only reached when the
    // tween has run.
    Run(0.3);
    EXPECT_FLOAT_EQ(middle->Get(2)->GetNode()->LocalPosition().y, 180) << "the layout tweens into the slots";
    EXPECT_FLOAT_EQ(middle->Get(2)->GetNode()->LocalPosition().x, 0);
}

TEST_F(DragAndDropTest, AFullTrayTakesNoMoreAndTheBoardGoesOn) {
    middle->Add(DragAndDropArea::MAX_ELEMENT_COUNT);
    left->Add(2);
    Run(0.3);
    EXPECT_THROW(middle->Add(1), std::out_of_range);
    EXPECT_EQ(middle->elementCount(), DragAndDropArea::MAX_ELEMENT_COUNT) << "a refused addition makes nothing";

    DragTo(*left, Centre(*middle));
    EXPECT_EQ(controller->currentState(), State::Possible) << "a full tray refuses the drop";
    EXPECT_EQ(left->elementCount(), 2);
    // The automatic move reports a full target as an error in the log and does not throw, unlike
    // Add, and it leaves the controller ready for the next gesture.
    controller->DragAndDrop(*left, *middle);
    EXPECT_EQ(Errors("Auto Drag And Drop can't be performed into the full area Middle"), 1);
    EXPECT_EQ(controller->currentState(), State::Possible);

    middle->RemoveElements(1);
    DragTo(*left, Centre(*middle));
    Run(0.3);
    EXPECT_EQ(middle->elementCount(), DragAndDropArea::MAX_ELEMENT_COUNT) << "a tray with room takes the tile";
    // Fills the gap the dropped tile left behind, so that undoing has no place to put it back.
    left->Add(DragAndDropArea::MAX_ELEMENT_COUNT - left->elementCount());
    controller->Undo();
    EXPECT_EQ(Errors("Left is full: the drop is not undone"), 1);
    EXPECT_EQ(controller->undoList().size(), 1U) << "the drop stays to be undone later";
    EXPECT_EQ(middle->elementCount(), DragAndDropArea::MAX_ELEMENT_COUNT);
}

TEST_F(DragAndDropTest, AddingAndRemovingReportTheirCounts) {
    left->Add(3);
    left->AddElements(0, nullptr);
    // Asking for five of three tiles empties the tray, and asking for minus two takes two. Both
    // are reported as -1, so listeners cannot read that number as the count removed. Lifting a
    // tile in a drag reports 1.
    left->RemoveElements(5);
    EXPECT_TRUE(left->isEmpty());
    left->Add(3);
    left->RemoveElements(-2);
    EXPECT_EQ(left->elementCount(), 1);
    // One tile is left, so reaching two adds just the missing one. The earlier addition of zero
    // left no event at all.
    left->SetCount(2);
    Events({"Left added 3", "Left removed -1", "Left added 3", "Left removed -1", "Left added 1"});
    // Reading past the end is tolerated, giving an empty reference or a zero position, whereas
    // adding past the limit throws.
    EXPECT_FALSE(left->Get(2));
    EXPECT_EQ(left->GetElementPosition(9), glm::vec2(0, 0));
}

TEST_F(DragAndDropTest, ATapClicksBeforeItDeselectsAndHoverComesBack) {
    left->Add(2);
    events.clear();
    controller->OnMoveGesture(Centre(*left), {});
    controller->OnSelectGesture(Centre(*left));
    controller->OnTapGesture(Centre(*left));
    // The click comes while the tray is still selected, so its listeners can rely on the
    // selection. The tap then drops the hover and finds it again, hence the exit and enter at the
    // end.
    Events({"Left enter", "Left selected", "Left click", "Left deselected", "Left exit", "Left enter"});

    mouse = false;
    controller->OnMoveGesture(Centre(*left), {});
    // Without a mouse nothing hovers until a drag, and an empty tray cannot be tapped.
    Events({"Left exit"});
    controller->OnTapGesture(Centre(*middle));
    Events({});
}

TEST_F(DragAndDropTest, ADropMovesTheTileRecordsItAndUndoGivesItBack) {
    left->Add(3);
    events.clear();
    DragTo(*left, Centre(*middle));
    EXPECT_EQ(controller->currentState(), State::DropAccepted);
    Run(0.3);
    // Time has to run before this check: until the snap is over the last state would still be
    // DropAccepted.
    EXPECT_EQ(states, (std::vector<State>{State::Dragging, State::DropAccepted, State::Possible}));
    EXPECT_EQ(left->elementCount(), 2);
    EXPECT_EQ(middle->elementCount(), 1);
    // The tile leaves its tray when it is lifted, before the drag is announced, and joins the new
    // one before dropAccepted is told. Listeners to either event therefore see counts that are
    // already up to date.
    Events({"Left selected", "Left removed 1", "Left dragStart", "Middle enter", "Left dragStop",
            "Middle added 1 from Left", "Left deselected", "Middle dropAccepted from Left"});
    EXPECT_EQ(controller->undoList().size(), 1U);

    controller->Undo();
    EXPECT_EQ(left->elementCount(), 3);
    EXPECT_EQ(middle->elementCount(), 0);
    EXPECT_TRUE(controller->undoList().empty());

    // Left now has six tiles, and five drops leave one there. The undo list keeps four of the
    // five, so four undos bring Middle from 5 down to 1 and the fifth changes nothing.
    left->Add(3);
    for (int i = 0; i < 5; ++i) {
        DragTo(*left, Centre(*middle));
        Run(0.3);
    }
    EXPECT_EQ(middle->elementCount(), 5);
    EXPECT_EQ(controller->undoList().size(), 4U) << "only the last four drops are kept";
    for (int i = 0; i < 5; ++i)
        controller->Undo();
    EXPECT_EQ(middle->elementCount(), 1) << "the fifth undo has nothing left";
}

TEST_F(DragAndDropTest, ATileLetGoOverNothingGoesHome) {
    left->Add(1);
    events.clear();
    DragTo(*left, Centre(*left) + glm::vec2(95, 0));
    // No time is run after the drag, so the whole way through DropRejected back to Possible has to
    // happen inside the completing gesture.
    EXPECT_EQ(states, (std::vector<State>{State::Dragging, State::DropRejected, State::Possible}));
    EXPECT_EQ(left->elementCount(), 1);
    // The tile is added again without a source tray, which is why no "from" follows, and it is
    // back before the rejection is told.
    Events({"Left selected", "Left removed 1", "Left dragStart", "Left dragStop", "Left added 1", "Left dropRejected",
            "Left deselected"});
}

TEST_F(DragAndDropTest, AnotherTrayTemplateTakesAFreshTile) {
    left->Add(2);
    events.clear();
    // Holds a reference to the tile about to be lifted. It turns empty when the tile is destroyed,
    // which shows that Right made its own and did not take this one over.
    auto lifted = left->GetLast();
    DragTo(*left, Centre(*right));
    Run(0.3);
    EXPECT_EQ(right->elementCount(), 1);
    EXPECT_EQ(left->elementCount(), 1);
    EXPECT_FALSE(lifted) << "the tile from the left tray is gone";
    EXPECT_EQ(right->GetLast()->GetNode()->GetComponent<engine::ui::Image>()->SpriteName(),
              "zuviva/screen/tile/face_across");
    EXPECT_EQ(std::ranges::count(events, "Left removed 1"), 2) << "lifted, then destroyed";
    EXPECT_NE(std::ranges::find(events, "Right added 1 from Left"), events.end());
}

TEST_F(DragAndDropTest, TheDropIsJudgedWhereTheTileIsShown) {
    left->Add(1);
    // The finger leaves the board to the right; the bounds keep the tile over the right tray.
    const glm::vec2 outside = Centre(*right) + glm::vec2(400, 0);
    // Guards the premise: if the finger were inside the tray, the drop would succeed whichever
    // position was judged.
    ASSERT_FALSE(right->Contains(outside));
    DragTo(*left, outside);
    EXPECT_EQ(controller->currentState(), State::DropAccepted);
    Run(0.3);
    EXPECT_EQ(right->elementCount(), 1);
}

TEST_F(DragAndDropTest, SwitchingOffDuringASnapLandsTheTileFirst) {
    left->Add(2);
    // No time is run afterwards, so the tile is still on its way when the board is switched off.
    DragTo(*left, Centre(*middle));
    ASSERT_EQ(controller->currentState(), State::DropAccepted);
    events.clear();
    controller->ToggleState(false);
    EXPECT_EQ(middle->elementCount(), 1);
    EXPECT_EQ(controller->undoList().size(), 1U);
    // Switching off finishes the snap with the same events in the same order as a snap that runs
    // its course, and the undo entry is kept too.
    Events({"Middle added 1 from Left", "Left deselected", "Middle dropAccepted from Left"});
    EXPECT_EQ(controller->currentState(), State::Disabled);
    EXPECT_FALSE(controller->isInteractable());

    controller->OnDragGestureStart(Centre(*left));
    EXPECT_EQ(left->elementCount(), 1) << "a disabled board lifts nothing";
    controller->ToggleState(true);
    EXPECT_EQ(controller->currentState(), State::Possible);
}

TEST_F(DragAndDropTest, TheBoardMovesATileOnItsOwnButNotFromAnEmptyTray) {
    left->Add(1);
    bool done = false;
    controller->DragAndDrop(*left, *right, [&] { done = true; });
    EXPECT_EQ(controller->currentState(), State::DropAccepted);
    // Undoing in mid-flight is refused with an error and changes nothing, so the move below still
    // completes.
    controller->Undo();
    EXPECT_EQ(Errors("DropAccepted is not for undoing"), 1);
    Run(0.3);
    EXPECT_TRUE(done);
    EXPECT_EQ(right->elementCount(), 1);
    EXPECT_EQ(controller->currentState(), State::Possible);
    EXPECT_TRUE(controller->undoList().empty()) << "a move of the board's own is not undone";

    controller->DragAndDrop(*left, *middle);
    EXPECT_EQ(Errors("Auto Drag And Drop can't be performed from the empty area Left"), 1);
    EXPECT_EQ(controller->currentState(), State::Possible);
    EXPECT_EQ(controller->ToString(), "state:Possible target: area: hover:");

    // Switched off while it moves a tile, the board lands it first and stays off.
    done = false;
    controller->DragAndDrop(*right, *middle, [&] { done = true; });
    controller->ToggleState(false);
    EXPECT_TRUE(done);
    EXPECT_EQ(middle->elementCount(), 1);
    EXPECT_EQ(controller->currentState(), State::Disabled);
    // More time is run to show that nothing left over from the interrupted move sets the
    // controller back to Possible.
    Run(0.3);
    EXPECT_EQ(controller->currentState(), State::Disabled);
}

/// The board that drops a tile where it overlaps a tray, not where the finger is.
class DragAndDropByOverlapTest : public DragAndDropTest {
protected:
    std::string BoardName() const override { return "ui/toolkit/dragdrop_board_overlap"; }
};

TEST_F(DragAndDropByOverlapTest, ATileDropsOnTheTrayItOverlapsAndNotOnOneItOnlyComesNear) {
    left->Add(2);
    const engine::Rect tray = RectTransformExtensions::GetScreenRect(*middle->container().Lock());
    // Has to match half the width of this board's tiles, because both distances below are worked
    // out from it: 38 - 20 = 18 inside the tray, and 38 - 40 = -2 outside it.
    const float halfTile = 38;
    // The finger stays left of the middle tray, but the tile reaches 18 into it.
    DragTo(*left, {tray.x - 20, tray.Center().y});
    EXPECT_EQ(controller->currentState(), State::DropAccepted);
    Run(0.3);
    EXPECT_EQ(middle->elementCount(), 1);

    // A tile 2 short of the tray overlaps it by nothing, which a least overlap of -5 does not take.
    DragTo(*left, {tray.x - halfTile - 2, tray.Center().y});
    EXPECT_EQ(controller->currentState(), State::Possible) << "rejected and back home";
    EXPECT_EQ(left->elementCount(), 1);
    EXPECT_EQ(middle->elementCount(), 1);
}

TEST_F(ToolkitTest, BetweenTraysDrawnAtOneSiblingIndexTheOneRegisteredFirstIsChosen) {
    auto board = Load("ui/toolkit/dragdrop_twin_trays");
    RunFrames(1);
    auto controller = board->GetComponent<DragAndDropController>();
    auto tray = [&](const char* name) { return board->FindDescendant(name)->GetComponent<DragAndDropArea>(); };
    auto first = tray("First");
    auto second = tray("Second");
    auto source = tray("Source");
    first->Add(1);
    second->Add(1);
    source->Add(1);
    Run(0.3);
    // The twin trays lie in the same place, so the centre of one is a point on both.
    const glm::vec2 twins = RectTransformExtensions::GetScreenRect(*first->container().Lock()).Center();

    // Despite its name, the tray called Second is the one registered first, so it is the one that
    // loses its tile here.
    controller->OnDragGestureStart(twins);
    EXPECT_EQ(second->elementCount(), 0) << "the drag starts from the tray registered first";
    EXPECT_EQ(first->elementCount(), 1);
    controller->OnDragGestureComplete();
    Run(0.3);
    // The tray a tile came from is not chosen as its target while the other one lies under the
    // same point.
    EXPECT_EQ(first->elementCount(), 2) << "and the other one takes the drop";

    const glm::vec2 from = RectTransformExtensions::GetScreenRect(*source->container().Lock()).Center();
    controller->OnDragGestureStart(from);
    // The finger moves for 30 frames and arrives exactly on the twins with the last one, with no
    // rest before the drop as in DragTo.
    for (int i = 1; i <= 30; ++i) {
        RunFrames(1);
        controller->OnMoveGesture(from + (twins - from) * (i / 30.0F), {});
    }
    controller->OnDragGestureComplete();
    Run(0.3);
    EXPECT_EQ(second->elementCount(), 1) << "a drop where both lie goes to the tray registered first";
    EXPECT_EQ(first->elementCount(), 2);
}

TEST_F(DragAndDropTest, NothingReachesAnAreaOrAControllerThatIsGone) {
    left->Add(3);
    DragTo(*left, Centre(*middle));
    Run(0.3);
    DragTo(*left, Centre(*right));
    Run(0.3);
    ASSERT_EQ(controller->undoList().size(), 2U);
    // Two drops were recorded, one into Middle and one into Right. Removing Right takes its entry
    // out straight away, while the entry for Middle has to survive its tray being destroyed.
    controller->RemoveArea(engine::Ref<DragAndDropArea>::From(*right));
    EXPECT_EQ(controller->undoList().size(), 1U) << "a removed area leaves the undo list";
    board->FindDescendant("Middle")->Destroy();
    // A frame lets the destruction take effect before the undo looks for the tray.
    RunFrames(1);
    controller->Undo();
    EXPECT_TRUE(controller->undoList().empty()) << "a drop whose area went is passed over";
    EXPECT_EQ(left->elementCount(), 1);

    // An automatic move whose target goes mid-flight goes back home and still hands the controller back.
    bool done = false;
    // Right is no longer on the controller's list but its node still exists, so it can be named as
    // a target. It is destroyed before a frame has run, while the tile is still in flight.
    controller->DragAndDrop(*left, *right, [&] { done = true; });
    board->FindDescendant("Right")->Destroy();
    Run(0.3);
    EXPECT_EQ(Errors("Auto Drag And Drop lost its target: the element goes back"), 1);
    EXPECT_TRUE(done);
    EXPECT_EQ(left->elementCount(), 1);
    EXPECT_EQ(controller->currentState(), State::Possible);

    // The pointer back-end outlives its controller and tells it nothing more.
    auto pointer = board->FindDescendant("PointerInput")->GetComponent<DragAndDropInputPointerEvents>();
    controller->Destroy();
    RunFrames(1);
    engine::ui::PointerData data;
    data.position = data.pressPosition = Centre(*left);
    pointer->OnPointerDown(data);
    pointer->OnBeginDrag(data);
    pointer->OnEndDrag(data);
    // Left still has a tile that could be lifted, so an unchanged count shows that the drag did
    // not get through.
    EXPECT_EQ(left->elementCount(), 1);
}

TEST_F(DragAndDropTest, OnlyThePointerBackEndIsAwake) {
    EXPECT_TRUE(board->FindDescendant("PointerInput")->ActiveSelf());
    EXPECT_FALSE(board->FindDescendant("GestureInput")->ActiveSelf());
    auto pointer = board->FindDescendant("PointerInput")->GetComponent<DragAndDropInputPointerEvents>();
    glm::vec2 mousePosition = Centre(*left);
    // The back-end reads the position through this function, so changing the local variable is how
    // the test moves the mouse.
    pointer->mousePosition = [&] { return mousePosition; };
    left->Add(1);
    RunFrames(2);
    EXPECT_TRUE(states.empty()) << "no move is told while the pointer is outside";

    engine::ui::PointerData data;
    data.position = data.pressPosition = Centre(*left);
    pointer->OnPointerEnter(data);
    pointer->OnPointerDown(data);
    pointer->OnBeginDrag(data);
    EXPECT_EQ(controller->currentState(), State::Dragging);
    // Nothing is sent for this move; the back-end has to pick up the new position by itself during
    // the next frame.
    mousePosition += glm::vec2(0, 30);
    RunFrames(1);
    EXPECT_TRUE(board->FindDescendant("PointerInput")->GetComponent<engine::ui::Canvas>()->OverrideSorting())
        << "the lifted tile draws above the rest";
    pointer->OnEndDrag(data);
    EXPECT_EQ(controller->currentState(), State::Possible);
}

/// The touch back-end on its own, fed by a gesture system of the test's.
class GestureInputTest : public ToolkitTest, public IDragAndDropInputHandler {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The gesture system is shared by the whole process, so touches or recognisers left by
        // another test are cleared before this one and again after it.
        GestureSystem::Instance().Reset();
        auto node = Box("Touch", canvas, {600, 400});
        // The node sleeps while its hooks are replaced and Init is called, so the back-end first
        // wakes with the test's settings in place.
        node->SetActive(false);
        input = node->AddComponent<DragAndDropInputGestures>();
        input->mousePresent = [] { return false; };
        // Touches come from the test alone; the back-end must not feed the pointer's state in as
        // well.
        input->pumpFromPointer = false;
        input->isPointerOverUi = [](glm::vec2 point) { return point.x < -240; };
        input->Init(self, node->GetComponent<engine::RectTransform>());
        node->SetActive(true);
        RunFrames(1);
    }
    void TearDown() override {
        GestureSystem::Instance().Reset();
        ToolkitTest::TearDown();
    }
    void Step(double seconds) {
        // Adding a half before cutting off rounds to the nearest frame: 0.1 s gives 6, 0.6 s gives
        // 36 and a sixtieth gives 1. Gestures are updated ahead of each frame.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            GestureSystem::Instance().Update(1.0 / 60);
            RunFrames(1);
        }
    }

    void OnSelectGesture(glm::vec2) override { calls.emplace_back("select"); }
    void OnDragGestureStart(glm::vec2) override { calls.emplace_back("dragStart"); }
    void OnTapGesture(glm::vec2) override { calls.emplace_back("tap"); }
    // Moves go to a list of their own, so that the exact sequences compared in calls do not depend
    // on how many moves were told.
    void OnMoveGesture(glm::vec2, glm::vec2 delta) override { moves.push_back(delta); }
    void OnDragGesture(glm::vec2, glm::vec2) override {}
    void OnDragGestureComplete() override { calls.emplace_back("complete"); }
    bool isDragging() const override { return false; }

    /// The fixture as the back-end's handler, owned by the fixture itself.
    std::shared_ptr<IDragAndDropInputHandler> self{this, [](IDragAndDropInputHandler*) {}};
    engine::Ref<DragAndDropInputGestures> input;
    std::vector<std::string> calls;
    std::vector<glm::vec2> moves;
};

TEST_F(GestureInputTest, PressTapHoldAndDragTurnIntoTheControllersGestures) {
    auto& touch = GestureSystem::Instance();
    // The touch area spans x -300 to 300 on screen; the left 60 of it lie under another element.
    const glm::vec2 at(100, 0);
    touch.TouchBegan(at);
    Step(0.1);
    touch.TouchEnded(at);
    EXPECT_EQ(calls, (std::vector<std::string>{"select", "tap", "complete"})) << "a quick release taps";

    calls.clear();
    touch.TouchBegan(at);
    Step(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{"select", "dragStart"})) << "held for the tap time";
    // Drops any moves told during the hold, so that exactly one is expected for the step from 100
    // to 120, with a delta of 100 - 120 = -20.
    moves.clear();
    touch.TouchMoved(at + glm::vec2(20, 0));
    Step(1.0 / 60);
    ASSERT_EQ(moves.size(), 1U);
    EXPECT_FLOAT_EQ(moves[0].x, -20) << "the delta runs from the new position back to the old";
    touch.TouchEnded(at + glm::vec2(20, 0));
    EXPECT_EQ(calls.back(), "complete");

    calls.clear();
    touch.TouchBegan(at);
    // The distance is given as one and a half centimetres in pixels, so it follows the configured
    // density. No time passes before the check, so distance alone starts the drag.
    touch.TouchMoved(at + glm::vec2(touch.pixelsPerCentimetre * 1.5F, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"select", "dragStart"})) << "moving too far for a tap drags at once";
    touch.TouchEnded(at);

    calls.clear();
    // Inside the touch area, but left of the -240 where the other element is said to end, so
    // neither the press nor the hold may be told.
    touch.TouchBegan({-270, 0});
    Step(0.6);
    touch.TouchEnded({-270, 0});
    EXPECT_TRUE(calls.empty()) << "a touch that begins over another element";

    // The pointer's state, pumped once a frame however many ask.
    touch.Pump(100, true, at, 1.0 / 60);
    touch.Pump(100, false, at, 1.0 / 60);
    touch.Pump(101, false, at, 1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"select", "tap", "complete"}));
}

TEST_F(GestureInputTest, ASecondInitLeavesNoRecogniserOfTheFirstBehind) {
    // The first recognisers are freed here; a gesture system that still held them would touch freed memory.
    input->Init(self, input->GetNode()->GetComponent<engine::RectTransform>());
    input->Enable();
    auto& touch = GestureSystem::Instance();
    touch.TouchBegan({100, 0});
    Step(0.1);
    touch.TouchEnded({100, 0});
    // A recogniser surviving from the first Init would repeat entries in this list.
    EXPECT_EQ(calls, (std::vector<std::string>{"select", "tap", "complete"})) << "each gesture is told once";
}

TEST_F(GestureInputTest, WithoutAMouseOrATouchEveryFrameSaysSo) {
    // Errors counts from the start of the test, and the frame run in SetUp may already have logged
    // some, so the difference is what matters.
    const int before = Errors(" InputUpdate");
    RunFrames(3);
    EXPECT_EQ(Errors(" InputUpdate") - before, 3);
    EXPECT_TRUE(moves.empty());
}

TEST_F(ToolkitTest, TheVelocityObserverCountsWholeUnitsPerTenthOfASecond) {
    auto node = Box("Mover", canvas, {10, 10});
    node->SetActive(false);
    // The starting place is set before the node wakes, so the observer takes 10.9 as its base and
    // reports no jump from the origin.
    node->SetLocalPosition({10.9F, 0, 0});
    auto observer = node->AddComponent<VelocityObserver>();
    std::vector<float> speeds;
    observer->OnSpeedUpdated = [&](float speed) { speeds.push_back(speed); };
    node->SetActive(true);
    node->SetLocalPosition({12.2F, 0, 0});
    Run(0.1);
    ASSERT_GE(speeds.size(), 2U);
    EXPECT_FLOAT_EQ(speeds[0], 0);
    // Positions are cut to whole units: 10.9 counts as 10 and 12.2 as 12, so 2 units in 0.1 s make
    // 20. The plain distance of 1.3 would give 13, and rounding to the nearest unit would give 10.
    EXPECT_FLOAT_EQ(speeds[1], 20);
}

} // namespace
} // namespace zuviva
