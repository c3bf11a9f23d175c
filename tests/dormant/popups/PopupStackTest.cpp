/*
 * Checks the order in which the stack shows, parks, queues and destroys popups, and the two things
 * that go with a shown popup: the dark background and the blocking of taps. Each test adds popups
 * under one of the three modes, lets animations settle, then hides or removes them and looks at
 * what is left. ShowAndRemove replaces the shown popup, ShowAndKeep parks it for later, and
 * DontShowIfPopupShown puts the new one in the queue. The last tests cover the session time-out
 * and the waiting indication.
 */
#include "tests/dormant/popups/LegacyFixture.h"

#include "core/storage/BackgroundController.h"
#include "engine/ui/canvas/CanvasGroup.h"

#include <typeindex>

namespace zuviva::legacy::testing {
namespace {

using Stack = LegacyTest;

TEST_F(Stack, FirstPopupIntoAnEmptyStackShowsAtOnceWhateverItsMode) {
    // Each round ends with an empty stack, so the next mode also starts from nothing shown.
    for (auto mode : {AddMode::ShowAndRemove, AddMode::ShowAndKeep, AddMode::DontShowIfPopupShown}) {
        auto popup = Make("simple");
        stack->AddPopup(popup, mode);
        EXPECT_EQ(stack->GetOpenPopup()->GetNode().Lock(), popup.Lock());
        EXPECT_TRUE(stack->CanvasGroup()->BlocksRaycasts());
        EXPECT_TRUE(stack->DarkBackground()->GetNode()->ActiveSelf());
        stack->HidePopup();
        Settle();
        EXPECT_FALSE(popup);
        EXPECT_FALSE(stack->IsPopupShown());
        EXPECT_FALSE(stack->CanvasGroup()->BlocksRaycasts());
    }
}

TEST_F(Stack, KeptPopupComesBackWithItsAnimationAndTheStackThenStopsBlocking) {
    auto first = Make("simple");
    stack->AddPopup(first, AddMode::ShowAndRemove);
    Settle();
    auto second = Make("message");
    stack->AddPopup(second, AddMode::ShowAndKeep);
    Settle();
    EXPECT_TRUE(stack->IsPopupOfTypeShown<MessagePopup>());
    // The lines below read through this reference, so the test stops here if the popup was
    // destroyed instead of kept.
    ASSERT_TRUE(first);
    // A kept popup is moved aside and made transparent; coming back has to undo both.
    EXPECT_EQ(first->LocalPosition(), PopupManager::kParked);
    EXPECT_EQ(first->GetComponent<PopupBase>()->Alpha(), 0);

    stack->HidePopup();
    Settle();
    EXPECT_FALSE(second);
    EXPECT_TRUE(stack->IsPopupOfTypeShown<SimplePopup>());
    EXPECT_EQ(first->LocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(first->GetComponent<PopupBase>()->Alpha(), 1);

    stack->HidePopup();
    Settle();
    EXPECT_FALSE(first);
    EXPECT_FALSE(stack->IsPopupShown());
    EXPECT_FALSE(stack->CanvasGroup()->BlocksRaycasts());
}

TEST_F(Stack, ShowAndRemoveDestroysTheOldPopupAtTheEndOfItsClose) {
    auto first = Make("simple");
    stack->AddPopup(first, AddMode::ShowAndRemove);
    Settle();
    auto second = Make("message");
    stack->AddPopup(second, AddMode::ShowAndRemove);
    // Short enough that the closing animation is still running, so the old popup must still exist
    // beside the new one.
    journey->Wait(engine::Seconds(0.1));
    EXPECT_TRUE(first) << "still closing";
    Settle();
    EXPECT_FALSE(first);
    EXPECT_TRUE(stack->IsPopupOfTypeShown<MessagePopup>());
}

TEST_F(Stack, WaitingPopupsQueueBehindTheShownOneAndFuturePopupsGo) {
    auto shown = Make("simple");
    stack->AddPopup(shown, AddMode::ShowAndRemove);
    auto older = Make("message");
    stack->AddPopup(older, AddMode::DontShowIfPopupShown);
    auto newest = Make("error");
    stack->AddPopup(newest, AddMode::DontShowIfPopupShown);
    // The latest waiting popup goes to the front of the child list, behind the shown one and the
    // older waiting one.
    EXPECT_EQ(newest->SiblingIndex(), 0u);
    EXPECT_EQ(newest->LocalPosition(), PopupManager::kParked);

    stack->RemoveAllFuturePopups();
    // Removed popups leave the stack's children at once, but their references are checked after a
    // frame has passed.
    EXPECT_EQ(stack->GetNode()->ChildCount(), 1u);
    journey->RunFrames(1);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(older);
    EXPECT_FALSE(newest);
    // With nothing waiting, a second call must leave the shown popup alone.
    stack->RemoveAllFuturePopups();
    EXPECT_TRUE(shown);
}

TEST_F(Stack, RemovalKeepsExcludedTypesAndLeavesNothingShown) {
    stack->AddPopup(Make("simple"), AddMode::ShowAndRemove);
    auto kept = Make("maintenance");
    stack->AddPopup(kept, AddMode::DontShowIfPopupShown);
    // The shown popup is not of the excluded type and goes; the excluded one stays in the queue
    // and is not brought up in its place.
    stack->RemovePopups({std::type_index(typeid(MaintenancePopup))});
    EXPECT_EQ(stack->GetNode()->ChildCount(), 1u);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(stack->IsPopupShown());
    EXPECT_FALSE(stack->DarkBackground()->GetNode()->ActiveSelf()) << "nothing shown darkens the screen";
    EXPECT_FALSE(stack->CanvasGroup()->BlocksRaycasts());

    // The next popup comes up at once, and the one that waited follows it.
    auto next = Make("simple");
    // Nothing is shown although a popup waits, so this one does not join the queue.
    stack->AddPopup(next, AddMode::ShowAndKeep);
    EXPECT_TRUE(stack->IsPopupOfTypeShown<SimplePopup>());
    EXPECT_TRUE(stack->DarkBackground()->GetNode()->ActiveSelf());
    stack->HidePopup();
    Settle();
    EXPECT_TRUE(stack->IsPopupOfTypeShown<MaintenancePopup>());

    stack->RemoveAllPopups();
    EXPECT_EQ(stack->GetNode()->ChildCount(), 0u);
    EXPECT_FALSE(stack->DarkBackground()->GetNode()->ActiveSelf());
}

TEST_F(Stack, DarkBackgroundIsBlackWithoutASpriteAndFollowsThePopupsDarkness) {
    stack->AddPopup(Make("simple"), AddMode::ShowAndRemove);
    // Without a sprite the colour itself has to darken the screen, hence black at 0.8.
    EXPECT_EQ(stack->DarkBackground()->GetColor(), glm::vec4(0, 0, 0, 0.8f));
    stack->AddPopup(Make("maintenance"), AddMode::ShowAndRemove);
    Settle();
    // The maintenance popup asks for no darkness, so the alpha drops to 0 while the popup is
    // shown.
    EXPECT_EQ(stack->DarkBackground()->GetColor(), glm::vec4(0, 0, 0, 0));
    stack->DarkBackground()->SetSprite(std::string("kit/dim"));
    stack->AddPopup(Make("simple"), AddMode::ShowAndRemove);
    Settle();
    // With a sprite the tint is white, which leaves the picture's own colours unchanged; the alpha
    // is still the popup's 0.8.
    EXPECT_EQ(stack->DarkBackground()->GetColor(), glm::vec4(1, 1, 1, 0.8f));
}

TEST_F(Stack, TypeQueriesAndCloseDelegates) {
    EXPECT_FALSE(stack->IsPopupOfTypeShown<MessagePopup>());
    int closed = 0;
    // The delegate belongs to this popup's close and is counted to show that it runs once.
    stack->AddPopup(Make("simple"), AddMode::ShowAndRemove, [&] { ++closed; });
    EXPECT_FALSE(stack->IsPopupOfTypeShown<MessagePopup>());
    EXPECT_TRUE(stack->IsPopupOfTypeShown<SimplePopup>());
    stack->HidePopup();
    Settle();
    EXPECT_EQ(closed, 1);
}

TEST_F(Stack, ASessionTimeOutEmptiesTheStackOnlyWhileTheStackLives) {
    auto background = BackgroundController::Create<BackgroundController>();
    ASSERT_EQ(BackgroundController::Instance(), background);
    int earlier = 0;
    auto listening = std::make_shared<int>(0);
    background->OnSessionTimeout.Subscribe(listening, [&] { ++earlier; });
    // Counted before the second stack exists, so the same number at the end means that stack left
    // nothing behind.
    const auto listeners = background->OnSessionTimeout.Count();
    auto other = app->Library().Instantiate("ui/legacy/stack");
    auto timed = other->FindDescendant("Stack")->GetComponent<SamplePopupManager>();
    // The frame lets the new stack start up before popups are added and the time-out is forced.
    journey->RunFrames(1);
    timed->AddPopup(app->Library().Instantiate("ui/legacy/simple", other), AddMode::ShowAndRemove);
    timed->AddPopup(app->Library().Instantiate("ui/legacy/message", other), AddMode::DontShowIfPopupShown);

    background->ForceSessionTimeout();
    EXPECT_EQ(timed->GetNode()->ChildCount(), 0u);
    EXPECT_FALSE(timed->IsPopupShown());
    EXPECT_EQ(earlier, 1) << "the handler the stack found still runs";

    // Destroying the stack at once, with no frame after it, means the next time-out meets a stack
    // that has just gone.
    other->DestroyImmediately();
    background->ForceSessionTimeout();
    EXPECT_EQ(earlier, 2) << "a stack that is gone is passed over";
    EXPECT_EQ(background->OnSessionTimeout.Count(), listeners) << "and leaves no handler behind";
}

TEST_F(Stack, WaitingIndicationSitsBehindQuestionsOverPopupsAndHidesItself) {
    stack->ShowQuestionOverPopups("Leave?", "Your table stays open.", "YES", "NO", {}, {});
    // The second argument is the longest time in seconds: the indication is gone at 1.1 s without
    // a call to hide it.
    stack->ShowWaitingIndication(true, 1);
    EXPECT_TRUE(stack->IsWaiting());
    // Child 0 is drawn first, so the question stays visible in front of the indication.
    EXPECT_EQ(root->FindDescendant("Waiting")->SiblingIndex(), 0u);
    journey->Wait(engine::Seconds(1.1));
    EXPECT_FALSE(stack->IsWaiting());
    stack->HideQuestionOverPopups();
    EXPECT_FALSE(stack->QuestionOverPopups());
}

} // namespace
} // namespace zuviva::legacy::testing
