/*
 * Drives the popup manager through simulated frames and taps and checks which popup is on screen,
 * which ones wait and how the tasks that wait on them end. A test hands the manager a ready popup
 * or asks for one by type, lets frames run with Settle, then reads the active title, the queue and
 * its refs, which turn false once their popup is destroyed. Fixtures derived from ExtraRowTest put
 * one row ahead of the shipped table, so that a type leads to a template the test picks. The tests
 * at the end need no scene: they check table parsing, the registration of types and the mapping of
 * flags to modes.
 */
#include "ui/popups/manager/BgPopupManager.h"

#include "engine/async/CancellationToken.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "tests/ui/popups/PopupFixture.h"

#include "ui/popups/base/BgPopupBase.h"
#include "ui/popups/kinds/EmptyPopup.h"

#include <gmock/gmock.h>

namespace zuviva::testing {
namespace {

class BgPopupManagerTest : public PopupTest {
protected:
    /// A lobby-style popup built in code, with a close button of its own.
    engine::Ref<BgPopupBase> LobbyPopup(const std::string& name) {
        // The node starts under popupsLayer although a lobby popup belongs under bgPopupsLayer; by
        // the time it is displayed it has been moved there, as
        // LobbyPopupsDimTheScreenAndMessagesDoNot checks.
        auto node = engine::Node::Create(name, popupsLayer);
        node->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 300});
        node->AddComponent<engine::ui::Image>();
        auto close = engine::Node::Create(name + " close", node);
        close->AddComponent<engine::RectTransform>()->SetSizeDelta({64, 64});
        close->AddComponent<engine::ui::Image>();
        close->AddComponent<engine::ui::Button>();
        close->AddComponent<CloseButton>();
        // The popup component goes on last, so the image and the close button are already in place
        // when it joins the node.
        return node->AddComponent<BgPopupBase>();
    }
    void TapClose(const engine::Ref<GenericPopup>& popup) {
        // The tap goes to a point on the screen, so the popup has to be laid out first: call
        // Settle before this. The popup, its button and the button's node must all be alive, since
        // each is dereferenced here.
        journey->TapAt(journey->ScreenCentre(*popup->CloseButton()->GetNode().Lock()));
    }
    // Runs frames until the task is done, because the manager's work moves on as frames pass. Get
    // then hands over the value or rethrows the task's failure, so a test that expects a failure
    // waits by hand instead.
    template <typename T>
    T Await(engine::Task<T> task) {
        journey->WaitUntil([&] { return task.IsDone(); }, "the task");
        return task.Get();
    }
};

TEST_F(BgPopupManagerTest, PopupsAddedNextAndLastWaitBehindTheOpenOneAndShowInThatOrder) {
    auto first = Message("FIRST");
    manager->DisplayPopup(first, PopupDisplayMode::ShowAndRemove);
    Settle();
    auto last = Message("LAST");
    auto next = Message("NEXT");
    // LAST is handed over before NEXT, so the order of the calls cannot explain the result:
    // AddNext goes ahead of the popups already waiting and AddLast goes behind them.
    manager->DisplayPopup(last, PopupDisplayMode::AddLast);
    manager->DisplayPopup(next, PopupDisplayMode::AddNext);
    Settle();
    EXPECT_EQ(ActiveTitle(), "FIRST");
    EXPECT_FALSE(last->IsDisplayed());
    EXPECT_FALSE(next->IsDisplayed());

    // Each round notes the title before it closes the popup, and Settle lets the exit end and the
    // next popup enter. Three rounds therefore use up the three popups and leave the queue empty.
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        shown.push_back(ActiveTitle());
        TapClose(manager->ActivePopup().As<GenericPopup>());
        Settle();
    }
    EXPECT_THAT(shown, ::testing::ElementsAre("FIRST", "NEXT", "LAST"));
    EXPECT_FALSE(manager->ActivePopup());
    EXPECT_TRUE(manager->Queue().empty());
}

TEST_F(BgPopupManagerTest, ADoubleTapOnCloseClosesOnlyTheOpenPopup) {
    auto first = Message("FIRST");
    auto second = Message("SECOND");
    manager->DisplayPopup(first, PopupDisplayMode::ShowAndRemove);
    manager->DisplayPopup(second, PopupDisplayMode::AddLast);
    Settle();
    // The point is worked out once, before the first tap, because the button may no longer be
    // there to ask afterwards. No Settle runs between the taps, so the second one must neither
    // close FIRST again nor reach SECOND.
    const auto closeAt = journey->ScreenCentre(*first->CloseButton()->GetNode().Lock());
    journey->TapAt(closeAt);
    journey->TapAt(closeAt);
    Settle();
    // The refs tell removal from mere hiding: FIRST no longer exists, while SECOND does and has
    // moved up.
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsDisplayed());
    EXPECT_EQ(ActiveTitle(), "SECOND");
}

TEST_F(BgPopupManagerTest, AReusedMessageBoxRunsOnlyTheActionsOfItsLatestMessage) {
    int quits = 0;
    int retries = 0;
    auto box = Await(manager->DisplayPopup<GenericPopup>(PopupType::Generic_Message, PopupDisplayMode::ShowAndRemove));
    // Two buttons but one action: the list of actions may be shorter than ButtonCount, and "No"
    // simply has none.
    box->Initialize({.DescriptionText = "Are you sure you would like to quit?",
                     .ButtonTexts = {"Yes", "No"},
                     .ButtonCount = 2,
                     .ButtonActions = {[&] { ++quits; }}});
    // The box is still open, so this request returns the same component, and the Initialize below
    // has to replace the text, the buttons and the actions of the quit question.
    auto again =
        Await(manager->DisplayPopup<GenericPopup>(PopupType::Generic_Message, PopupDisplayMode::ShowAndRemove));
    EXPECT_EQ(again, box) << "an open box is reused";
    again->Initialize(
        {.DescriptionText = "Connection lost", .ButtonTexts = {"Retry"}, .ButtonCount = 1, .ButtonActions = {[&] {
                                                                                               ++retries;
                                                                                           }}});
    Settle();
    journey->Tap("Retry");
    // "Retry" sits in the first button's place, which held the quit action before. One retry and
    // no quit show that the actions were replaced and not added to.
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(quits, 0);
}

TEST_F(BgPopupManagerTest, AMessageAskedForWhileTheBoxClosesGetsANewBox) {
    auto box = Await(manager->DisplayPopup<GenericPopup>(PopupType::Generic_Message, PopupDisplayMode::ShowAndRemove));
    Settle();
    box->ClosePopup();
    // One frame starts the exit without finishing it. The next request must fall into this gap,
    // where the old box still exists but can no longer be reused.
    journey->RunFrames(1);
    ASSERT_TRUE(box->IsClosing());
    auto fresh = Await(manager->DisplayPopup<GenericPopup>(PopupType::Generic_Message, PopupDisplayMode::AddLast));
    fresh->Initialize({.DescriptionText = "Still here", .ButtonCount = 0});
    Settle();
    EXPECT_FALSE(box);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->IsDisplayed());
    // The old box is gone by now, and the lookup by type still finds the new one, so removing the
    // old box did not wipe the entry its successor had taken.
    EXPECT_EQ(manager->TryGetActivePopup(PopupType::Generic_Message), engine::Ref<engine::Component>(fresh));
}

TEST_F(BgPopupManagerTest, ClearingThePopupsEndsEveryWait) {
    auto first = Message("FIRST");
    auto second = Message("SECOND");
    manager->DisplayPopup(first, PopupDisplayMode::ShowAndRemove);
    manager->DisplayPopup(second, PopupDisplayMode::AddLast);
    Settle();
    // Four waits are opened: one on the queue, two on the same popup to show that a second waiter
    // does not displace the first, and one with a token of its own.
    auto queueEmpty = manager->WaitForPopupQueueEmpty();
    auto closeA = first->WaitForPopupClose({});
    auto closeB = first->WaitForPopupClose({});
    engine::CancellationSource stop;
    auto cancelled = second->WaitForPopupClose(stop.Token());
    stop.Cancel();
    // The cancelled wait ends inside Cancel, with no frame run in between.
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_TRUE(second) << "cancelling a wait leaves the popup alone";

    // Clearing ends the two kinds of wait differently. The wait for an empty queue is cancelled,
    // while a wait for a popup's close succeeds, because that popup did go. A single frame is
    // enough for both.
    manager->ClearAllPopups();
    journey->RunFrames(1);
    EXPECT_TRUE(queueEmpty.IsCanceled());
    EXPECT_TRUE(closeA.IsSucceeded());
    EXPECT_TRUE(closeB.IsSucceeded()) << "every waiter resumes";
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    // The clear reaches beyond the popups: the command queue is cleared exactly once and the modal
    // behind the popups is switched off.
    EXPECT_EQ(commandQueueClears, 1);
    EXPECT_FALSE(modal->ActiveSelf());
}

TEST_F(BgPopupManagerTest, ACloseThatEmptiesTheQueueEndsTheWaitForIt) {
    auto only = Message("ONLY");
    manager->DisplayPopup(only, PopupDisplayMode::ShowAndRemove);
    Settle();
    int raised = 0;
    // The event and the task are two ways to learn of the same moment, and the event must fire
    // once for one emptying.
    manager->PopupQueueEmpty.Subscribe(*manager, [&] { ++raised; });
    auto queueEmpty = manager->WaitForPopupQueueEmpty();
    TapClose(only);
    Settle();
    EXPECT_TRUE(queueEmpty.IsSucceeded());
    EXPECT_EQ(raised, 1);
    // The task is already done when it is returned, so a caller with nothing to wait for loses no
    // frame.
    EXPECT_TRUE(manager->WaitForPopupQueueEmpty().IsSucceeded()) << "nothing queued: at once";
}

TEST_F(BgPopupManagerTest, AShownPopupThatTakesItselfAwayLetsTheQueueGoOnAndEndsTheWaitForIt) {
    auto first = LobbyPopup("Purchase");
    manager->DisplayPopup(first, PopupDisplayMode::ShowAndRemove);
    auto next = Message("NEXT");
    manager->DisplayPopup(next, PopupDisplayMode::AddLast);
    Settle();
    auto queueEmpty = manager->WaitForPopupQueueEmpty();
    // As a popup that plays its own way out does: its node goes, not through the manager.
    first->GetNode()->DestroyAndDetach();
    Settle();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->IsDisplayed()) << "the next one shows";
    // The wait began while "Purchase" was up and NEXT was queued. It outlives the change of popup
    // and ends when NEXT has closed too.
    EXPECT_FALSE(queueEmpty.IsDone());
    TapClose(next);
    Settle();
    EXPECT_TRUE(queueEmpty.IsSucceeded());

    // The lobby's entry waits so on a popup that came with it; the last one going ends the wait.
    auto alone = LobbyPopup("Alone");
    manager->DisplayPopup(alone, PopupDisplayMode::ShowAndRemove);
    Settle();
    auto lastWait = manager->WaitForPopupQueueEmpty();
    alone->GetNode()->DestroyAndDetach();
    Settle();
    EXPECT_TRUE(lastWait.IsSucceeded());
    EXPECT_FALSE(manager->ActivePopup());
}

TEST_F(BgPopupManagerTest, ACoveredPopupThatClosesItselfLeavesThePopupAboveIt) {
    auto covered = LobbyPopup("Opponent left");
    // The timer is 3 s: 1 s passes in the open and 2.5 s under ABOVE, 3.5 s in all. It must go on
    // counting while covered, or the popup would have used up just 1 s and still be there.
    covered->SetDuration(3);
    manager->DisplayPopup(covered, PopupDisplayMode::ShowAndRemove);
    journey->Wait(engine::Seconds(1));
    auto above = Message("ABOVE");
    // ShowAndKeep shows the new popup at once and leaves the one beneath it alive.
    manager->DisplayPopup(above, PopupDisplayMode::ShowAndKeep);
    journey->Wait(engine::Seconds(2.5));
    EXPECT_FALSE(covered) << "it closed itself";
    ASSERT_TRUE(above);
    EXPECT_TRUE(above->IsDisplayed());
    EXPECT_EQ(ActiveTitle(), "ABOVE");
    TapClose(above);
    Settle();
    // An empty queue also shows that the covered popup took its own entry along; a leftover entry
    // would turn up here.
    EXPECT_TRUE(manager->Queue().empty());
}

TEST_F(BgPopupManagerTest, ClosingAPopupByClassClosesThatOneAndLeavesTheActiveOne) {
    auto lobby = LobbyPopup("Find game");
    manager->DisplayPopup(lobby, PopupDisplayMode::ShowAndRemove);
    auto above = Message("ABOVE");
    manager->DisplayPopup(above, PopupDisplayMode::ShowAndKeep);
    Settle();
    // The class picks the popup, not its place: the lobby popup is closed although it is covered
    // and ABOVE is the active one. The result tells whether a popup of the class was found.
    EXPECT_TRUE(Await(manager->ClosePopUp<BgPopupBase>()));
    Settle();
    EXPECT_FALSE(lobby);
    ASSERT_TRUE(above);
    EXPECT_EQ(ActiveTitle(), "ABOVE");
    // ABOVE is still open at this point, so false also means that a message box does not count as
    // a BgPopupBase for this call.
    EXPECT_FALSE(Await(manager->ClosePopUp<BgPopupBase>())) << "none left";
}

/// A popup of the match's group, such as the opponent's disconnection notice.
class MatchGroupPopup final : public BgPopupBase {
protected:
    void OnCreated() override {
        BgPopupBase::OnCreated();
        // Set after the base's OnCreated, so that this value is the one that stays.
        _popupGroup = BgPopupGroup::Game;
    }
};

TEST_F(BgPopupManagerTest, OnlyAPopupOfTheGroupOnScreenAnswersForTheGroup) {
    EXPECT_FALSE(manager->ActivePopupOfGroup(BgPopupGroup::Game)) << "nothing is up";
    // Built by hand because LobbyPopup adds a plain BgPopupBase, whose group is not the one wanted
    // here.
    auto node = engine::Node::Create("Opponent left", popupsLayer);
    node->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 300});
    auto game = node->AddComponent<MatchGroupPopup>();
    manager->DisplayPopup(game, PopupDisplayMode::ShowAndRemove);
    Settle();
    EXPECT_EQ(manager->ActivePopupOfGroup(BgPopupGroup::Game), engine::Ref<engine::Component>(game));
    EXPECT_FALSE(manager->ActivePopupOfGroup(BgPopupGroup::Application));

    auto above = Message("ABOVE");
    manager->DisplayPopup(above, PopupDisplayMode::ShowAndKeep);
    Settle();
    // The popup of the match is still alive underneath, but the question is put to the popup on
    // top alone, so a covered one does not answer.
    EXPECT_FALSE(manager->ActivePopupOfGroup(BgPopupGroup::Game)) << "covered by a popup of the application";
}

TEST_F(BgPopupManagerTest, APopupWhoseEntryIsUnknownIsShownWithoutOneAndTheQueueGoesOn) {
    // The error is announced before the frames in which it is logged. Its path names
    // BgPopupsLayer, so the popup has already been moved to its own layer when the entry is looked
    // up.
    journey->ExpectError("zuviva::BgPopupBase on BgPopupsLayer/Broken: The enter transition \"spinAround\" is not "
                         "implemented; it is shown "
                         "without a transition");
    auto broken = LobbyPopup("Broken");
    // Just the entry has an unknown name; the exit is a plain noTransition, so the close further
    // down runs without an error of its own.
    broken->SetTransitions("spinAround", "noTransition");
    auto next = Message("NEXT");
    manager->DisplayPopup(broken, PopupDisplayMode::ShowAndRemove);
    manager->DisplayPopup(next, PopupDisplayMode::AddLast);
    Settle();
    EXPECT_TRUE(broken->IsDisplayed());
    // The fallback must also mark the entry as ended, or code that waits for that mark would wait
    // for good.
    EXPECT_TRUE(broken->IsTransitionInEnd());
    broken->Close();
    Settle();
    EXPECT_EQ(ActiveTitle(), "NEXT");
}

TEST_F(BgPopupManagerTest, LobbyPopupsDimTheScreenAndMessagesDoNot) {
    auto lobby = LobbyPopup("Rate us");
    manager->DisplayPopup(lobby, PopupDisplayMode::ShowAndRemove);
    Settle();
    EXPECT_TRUE(modal->ActiveSelf());
    EXPECT_FLOAT_EQ(manager->ModalAlpha(), BgPopupManager::MODAL_BG_ALPHA);
    // LobbyPopup made this node under popupsLayer, so the parent seen here is the manager's doing.
    EXPECT_TRUE(lobby->GetNode()->Parent() == bgPopupsLayer);
    auto message = Message("ABOVE");
    manager->DisplayPopup(message, PopupDisplayMode::ShowAndKeep);
    Settle();
    // The lobby popup is still open beneath, yet the alpha drops from MODAL_BG_ALPHA to 0: the
    // dimming follows the popup on top.
    EXPECT_FLOAT_EQ(manager->ModalAlpha(), 0);
    EXPECT_TRUE(message->GetNode()->Parent() == popupsLayer);
    // The higher sorting order of the messages' canvas is what puts them over lobby popups,
    // whichever was opened first.
    EXPECT_GT(popupsLayer->GetComponent<engine::ui::Canvas>()->SortingOrder(),
              bgPopupsLayer->GetComponent<engine::ui::Canvas>()->SortingOrder());
}

TEST_F(BgPopupManagerTest, OnceShowingIsSuppressedARequestedPopupIsMadeButStaysHidden) {
    // The flag holds back the showing, not the making, so a caller that awaits a popup still
    // receives a box it can fill.
    manager->dontShowPopUps = true;
    auto box = Await(manager->DisplayPopup<GenericPopup>(PopupType::Generic_Message, PopupDisplayMode::ShowAndKeep));
    box->Initialize({.DescriptionText = "Filled all the same", .ButtonCount = 1});
    Settle();
    EXPECT_FALSE(box->IsDisplayed());
    EXPECT_FALSE(manager->ActivePopup());
    auto shown = Message("SHOWN");
    // The flag has to hold for both ways in: the request by type above and the ready popup here.
    manager->DisplayPopup(shown, PopupDisplayMode::ShowAndRemove);
    Settle();
    EXPECT_FALSE(manager->ActivePopup());
}

TEST_F(BgPopupManagerTest, AWaitForAPopupToShowEndsWhenItIsOnScreenOrGoneUnseen) {
    auto first = Message("FIRST");
    manager->DisplayPopup(first, PopupDisplayMode::ShowAndRemove);
    Settle();
    EXPECT_TRUE(Await(manager->WaitUntilShown(first))) << "shown already";

    auto waiting = Message("WAITING");
    auto dropped = Message("DROPPED");
    manager->DisplayPopup(waiting, PopupDisplayMode::AddLast);
    manager->DisplayPopup(dropped, PopupDisplayMode::AddLast);
    // Both waits start while their popups are queued behind FIRST; one will end by being shown and
    // the other by being removed.
    auto shown = manager->WaitUntilShown(waiting);
    auto gone = manager->WaitUntilShown(dropped);
    Settle();
    EXPECT_FALSE(shown.IsDone()) << "it waits behind the open one";
    // DROPPED is taken out while WAITING is still ahead of it, so it cannot have been on screen.
    // The cast drops the returned task, since just the effect on the wait matters here.
    static_cast<void>(manager->ClosePopUp(dropped));
    TapClose(first);
    // Await takes its task by value, so the wait is moved in and is spent afterwards.
    EXPECT_TRUE(Await(std::move(shown)));
    EXPECT_EQ(ActiveTitle(), "WAITING");
    EXPECT_FALSE(Await(std::move(gone))) << "taken out before its turn";
}

TEST_F(BgPopupManagerTest, ATypeMissingFromTheTableFailsTheRequestAndShowsNothing) {
    // The test reads the state of the task and not its result, which is why the failure is logged
    // as one that nobody awaited.
    journey->ExpectError("A task failed and nobody awaited it: The popup table has no template for Reconnect");
    auto request = manager->DisplayPopup<GenericPopup>(PopupType::Reconnect, PopupDisplayMode::AddLast);
    // Await would not do here: its Get would rethrow the failure before the checks below.
    journey->WaitUntil([&] { return request.IsDone(); }, "the request");
    EXPECT_TRUE(request.IsFailed());
    EXPECT_FALSE(manager->ActivePopup());
    // A failed request must not leave the preloader on the screen.
    EXPECT_FALSE(preloader->IsShown());
}

TEST_F(BgPopupManagerTest, OnceItsLayersAreGoneTheQueueMakesNoPopupAtTheSceneRoot) {
    journey->ExpectError(
        "A task failed and nobody awaited it: The popup layers are gone; no Purchase_Fail popup is made");
    // Counts the root nodes of every loaded scene, so a popup made without a parent shows up as
    // one more, whichever scene it lands in.
    const auto roots = [] {
        std::size_t count = 0;
        for (const auto& scene : engine::Scene::Loaded())
            count += scene->Roots().size();
        return count;
    };
    popupsLayer->DestroyImmediately();
    bgPopupsLayer->DestroyImmediately();
    journey->RunFrames(1);
    // Counted once the layers are gone and a frame has run, so their own removal cannot hide a
    // stray popup in the comparison.
    const auto before = roots();
    auto request = manager->DisplayPopup<GenericPopup>(PopupType::Purchase_Fail, PopupDisplayMode::ShowAndRemove);
    journey->WaitUntil([&] { return request.IsDone(); }, "the request");
    // Two more frames give a stray popup time to appear before the second count.
    journey->RunFrames(2);
    EXPECT_TRUE(request.IsFailed());
    EXPECT_FALSE(manager->ActivePopup());
    EXPECT_EQ(roots(), before);
}

/// The queue with one row of its own ahead of the shipped ones: the first row of a type wins.
class ExtraRowTest : public BgPopupManagerTest {
protected:
    virtual PopupTypeToAsset Row() const = 0;
    // Works on a copy of the shipped rows. The place of the insert matters: appended at the end,
    // the row would lose to a shipped one of the same type.
    PopupSettings Table(PopupSettings shipped) override {
        auto rows = shipped.Popups();
        rows.insert(rows.begin(), Row());
        return PopupSettings(rows);
    }
};

class DisconnectPopupTest : public ExtraRowTest {
protected:
    // The message box's template stands in for this type, so the request below can ask for a
    // GenericPopup.
    PopupTypeToAsset Row() const override { return {PopupType::Disconnect, "ui/popups/generic_message"}; }
};

TEST_F(DisconnectPopupTest, TheDisconnectMessageCoversThePopupAndVanishesAtOnceOnReconnection) {
    // True means that no disconnect message remains, so it is also the answer when there was none.
    // ClosePopUp by class differs: it returns false when it finds nothing.
    EXPECT_TRUE(Await(manager->CloseDisconnectPopupAsync())) << "none to close";
    auto rules = LobbyPopup("Rules");
    manager->DisplayPopup(rules, PopupDisplayMode::ShowAndRemove);
    Settle();
    auto lost = Await(manager->DisplayPopup<GenericPopup>(PopupType::Disconnect, PopupDisplayMode::ShowAndKeep));
    lost->Initialize({.DescriptionText = "Reconnecting...", .ButtonCount = 0});
    Settle();
    EXPECT_EQ(manager->ActivePopup(), engine::Ref<engine::Component>(lost));
    EXPECT_TRUE(rules->IsDisplayed()) << "it stays under the message";

    // One frame instead of Settle: that is too short for an exit to be waited for, so the message
    // has to vanish directly.
    auto closed = manager->CloseDisconnectPopupAsync();
    journey->RunFrames(1);
    EXPECT_TRUE(closed.IsSucceeded());
    EXPECT_FALSE(lost) << "gone without its exit";
    EXPECT_EQ(manager->ActivePopup(), engine::Ref<engine::Component>(rules));
    // "Rules" is uncovered with its entry still marked as ended, so it is not put through its
    // entry again.
    EXPECT_TRUE(rules->IsTransitionInEnd());
}

class LobbyPopupByTypeTest : public ExtraRowTest {
protected:
    PopupTypeToAsset Row() const override { return {PopupType::Rate_Us, "ui/popups/empty_popup"}; }
};

TEST_F(LobbyPopupByTypeTest, AnUnreadRequestByTypeShowsALobbyPopupOnceWithoutAnError) {
    manager->DisplayPopup(PopupType::Rate_Us, PopupDisplayMode::AddLast);
    manager->DisplayPopup(PopupType::Rate_Us, PopupDisplayMode::AddLast);
    Settle();
    auto shown = manager->ActivePopup().As<EmptyPopup>();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->IsDisplayed());
    // The queue counts the popup on screen as well, so one shown popup gives size 1; a second
    // popup for the second request would have given 2.
    EXPECT_EQ(manager->Queue().size(), 1u) << "the second request found the first";
}

class EndGameQueueTest : public ExtraRowTest {
protected:
    PopupTypeToAsset Row() const override { return {PopupType::End_Game, "ui/popups/generic_message"}; }
};

TEST_F(EndGameQueueTest, WhileTheResultsAreShownOrWaitingAPopupAddedLastShowsAtOnce) {
    enum class Results { None, Shown, Waiting, WaitingOutsideTheRegistry };
    const std::pair<Results, const char*> cases[] = {
        {Results::None, "FIRST"},
        {Results::Shown, "LATE"},
        {Results::Waiting, "LATE"},
        // Made for its type, though a newer popup of the type took the registry from it and went again.
        {Results::WaitingOutsideTheRegistry, "LATE"},
    };
    for (const auto& [results, active] : cases) {
        // The cases share one scene, so each starts by removing what the one before it left
        // behind.
        manager->ClearAllPopups();
        Settle();
        if (results != Results::None) {
            // Making and showing are separate steps here, which leaves room to disturb the
            // registry before the popup is displayed.
            auto popup = manager->CreatePopupObject(PopupType::End_Game)->GetComponent<GenericPopup>();
            popup->Initialize({.TitleText = "RESULTS", .ButtonCount = 0});
            if (results == Results::WaitingOutsideTheRegistry)
                manager->CreatePopupObject(PopupType::End_Game)->Destroy();
            manager->DisplayPopup(popup, PopupDisplayMode::ShowAndKeep);
        }
        // Shown over the results, which wait behind it.
        if (results != Results::Shown)
            manager->DisplayPopup(Message("FIRST"), PopupDisplayMode::ShowAndKeep);
        Settle();
        EXPECT_EQ(ActiveTitle(), results == Results::Shown ? "RESULTS" : "FIRST");
        auto late = Message("LATE");
        manager->DisplayPopup(late, PopupDisplayMode::AddLast);
        Settle();
        // With None, LATE queues behind FIRST as AddLast normally does, and the title stays FIRST.
        // With Waiting, the results lie under FIRST, and LATE goes over both of them at once.
        EXPECT_EQ(ActiveTitle(), active) << static_cast<int>(results);
        // The string_view makes this a comparison of the text; two const char pointers would be
        // compared by address.
        EXPECT_EQ(late->IsDisplayed(), std::string_view(active) == "LATE");
    }
}

TEST(PopupSettingsTest, TheTableGivesTheFirstTemplateOfATypeAndRefusesWhatItDoesNotKnow) {
    auto table = PopupSettings::Parse(R"(<PopupTable>
        <Popup type="Find_Game" template="a"/><Popup type="Find_Game" template="b"/></PopupTable>)");
    EXPECT_EQ(table.GetPopupAsset(PopupType::Find_Game), "a");
    // A known type without a row gives no value instead of an exception; it is the request for
    // such a popup that fails later.
    EXPECT_EQ(table.GetPopupAsset(PopupType::End_Game), std::nullopt);
    // Each input breaks one rule: a wrong root, an unknown type, a missing template, a foreign
    // element and a root left open. A bad row is refused with the whole table and not skipped.
    for (const char* bad :
         {"<Table/>", "<PopupTable><Popup type=\"Nope\" template=\"a\"/></PopupTable>",
          "<PopupTable><Popup type=\"End_Game\"/></PopupTable>", "<PopupTable><Row/></PopupTable>", "<PopupTable>"})
        EXPECT_THROW(PopupSettings::Parse(bad), std::runtime_error) << bad;
}

// A feature's popup type reads and logs by its name and brings its template, which a row of the table overrides;
// registering it again is harmless, and a name or number already taken is refused.
TEST(PopupSettingsTest, AFeaturesPopupTypeIsKnownByNameAndBringsItsTemplate) {
    constexpr PopupType feature{90};
    // No table is passed in, yet the ones parsed below know the type, so the registration is
    // shared state. Nothing here takes it back: later tests in the same process see this name and
    // number too.
    RegisterPopupType("Feature_Popup", feature, "features/test/popup");
    RegisterPopupType("Feature_Popup", feature, "features/test/popup");
    EXPECT_EQ(ParsePopupType("Feature_Popup"), feature);
    EXPECT_EQ(PopupTypeName(feature), "Feature_Popup");
    EXPECT_EQ(PopupSettings::Parse("<PopupTable/>").GetPopupAsset(feature), "features/test/popup");
    EXPECT_EQ(PopupSettings::Parse(R"(<PopupTable><Popup type="Feature_Popup" template="x"/></PopupTable>)")
                  .GetPopupAsset(feature),
              "x");
    // The four clashes are the feature's name with a new number, a new name with the feature's
    // number, a new name with a built-in number, and a built-in name with a new number.
    EXPECT_THROW(RegisterPopupType("Feature_Popup", PopupType{91}, "features/test/popup"), std::logic_error);
    EXPECT_THROW(RegisterPopupType("Other_Popup", feature, "features/test/popup"), std::logic_error);
    EXPECT_THROW(RegisterPopupType("Other_Popup", PopupType::End_Game, "features/test/popup"), std::logic_error);
    EXPECT_THROW(RegisterPopupType("End_Game", PopupType{92}, "features/test/popup"), std::logic_error);
}

TEST(PopupDisplayModesTest, FlagsMapToModes) {
    // The first flag separates the modes that queue a popup from those that show it at once.
    EXPECT_EQ(PopupDisplayModes::Create(true, true, false), PopupDisplayMode::AddLast);
    EXPECT_EQ(PopupDisplayModes::Create(true, false, true), PopupDisplayMode::AddNext);
    EXPECT_EQ(PopupDisplayModes::Create(false, true, true), PopupDisplayMode::ShowAndRemove);
    EXPECT_EQ(PopupDisplayModes::Create(false, false, false), PopupDisplayMode::ShowAndKeep);
}

} // namespace
} // namespace zuviva::testing
