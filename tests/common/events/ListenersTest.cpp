/*
 * Covers attaching callbacks to events, and two helpers that hold calls back until an answer or a
 * frame arrives. A Listeners object keeps a slot for each callback it adds, so disabling takes the
 * callback off the event while the slot stays and can be enabled again; removing drops the slot as
 * well. CallbackMap keeps waiters under a key until that key is invoked, and EventSync merges the
 * requests of one frame into a single call.
 */
#include "common/events/Listeners.h"
#include "../KernelFixture.h"
#include "common/events/CallbackMap.h"
#include "common/events/EventSync.h"

namespace zuviva {
namespace {

using testing::ElementsAre;

// Serves as the target for lookup by name: the test registers both members with EventAccess and
// then finds them through their strings.
struct Client {
    CallbackList<> onConnected;
    CallbackList<std::string> onReceive;
};

TEST(ListenersTest, AttachesDetachesAndReattachesWithoutKeepingState) {
    CallbackList<> event;
    Listeners listeners;
    int a = 0;
    Callback<> countA = [&] { ++a; };
    listeners.Add(event, countA);
    listeners.Add(event, countA);
    event.Invoke();
    EXPECT_EQ(a, 2) << "the same listener added twice runs twice";

    listeners.Disable();
    event.Invoke();
    EXPECT_EQ(a, 2);
    listeners.Enable();
    // Enable does not check whether a slot is attached already, so the second call attaches both
    // slots again. The next raise adds 4 to the count of 2.
    listeners.Enable();
    event.Invoke();
    EXPECT_EQ(a, 6) << "two slots, each enabled twice";

    // Each slot drops from two attachments to one, so the raise adds 2 and gives 8.
    listeners.Disable(countA);
    event.Invoke();
    EXPECT_EQ(a, 8) << "one disable takes out one of each slot's two attachments";
    // Removing takes out the attachments that are left and the slots themselves, so the count
    // stays at 8.
    listeners.Remove(countA);
    event.Invoke();
    EXPECT_EQ(a, 8);
    EXPECT_EQ(listeners.listenerCount(), 0);
    EXPECT_FALSE(listeners.Contains(countA));
    EXPECT_FALSE(listeners.Contains(Callback<>()));
}

TEST(ListenersTest, AOneShotFiresOnceStaysRegisteredAndFiresAgainWhenEnabled) {
    CallbackList<std::string> event;
    Listeners listeners;
    std::vector<std::string> seen;
    Callback<std::string> once = [&](std::string text) {
        seen.push_back(text);
        // The listener must be detached before its body runs. If it were still attached here, this
        // raise would call it again without end.
        event.Invoke("raised again from inside");
    };
    listeners.AddOnce(event, once);
    event.Invoke("first");
    event.Invoke("second");
    EXPECT_THAT(seen, ElementsAre("first"));
    EXPECT_EQ(listeners.listenerCount(), 1);
    EXPECT_TRUE(listeners.Contains(once));
    // The slot outlived its single call, so enabling arms it for one more.
    listeners.Enable();
    event.Invoke("third");
    EXPECT_THAT(seen, ElementsAre("first", "third"));
}

TEST(ListenersTest, RemovingDuringARaiseShowsFromTheNextRaise) {
    CallbackList<> event;
    Listeners listeners;
    std::vector<std::string> seen;
    listeners.Add(event, [&] {
        seen.push_back("first");
        // This drops both listeners, yet the raise under way still reaches the second one; only
        // the next raise finds the event empty.
        listeners.Remove();
    });
    listeners.Add(event, [&] { seen.push_back("second"); });
    event.Invoke();
    event.Invoke();
    EXPECT_THAT(seen, ElementsAre("first", "second"));
}

TEST(ListenersTest, RemovesByUiEventObjectAndByBoundMethod) {
    struct View {
        int clicks = 0;
        void OnClick() { ++clicks; }
    } view;
    UiEvent<> play;
    UiEvent<> close;
    UiEvent<int> slider;
    Listeners listeners;
    listeners.Add(play, Callback<>::Bind(&view, &View::OnClick));
    listeners.Add(close, Callback<>::Bind(&view, &View::OnClick));
    listeners.Add(slider, [](int) {});
    // Removal by event touches the slots of that event alone, so the same method bound to close
    // still runs.
    listeners.Remove(play);
    play.Invoke();
    close.Invoke();
    EXPECT_EQ(view.clicks, 1);
    EXPECT_EQ(listeners.listenerCount(), 2);
    // A binding made anew from the same object and method equals the one that was added, so the
    // callback need not be kept for its removal.
    listeners.Remove(Callback<>::Bind(&view, &View::OnClick));
    close.Invoke();
    EXPECT_EQ(view.clicks, 1);
    EXPECT_EQ(slider.ListenerCount(), 1u);
}

TEST(ListenersTest, NamedMembersResolveByExactTypeWithTheirReasons) {
    // Members must be registered before they can be found by name. The kind given for onReceive is
    // the word that opens the mismatch message further down.
    EventAccess::Register("onConnected", &Client::onConnected);
    EventAccess::Register("onReceive", &Client::onReceive, EventAccess::Kind::Field);
    auto client = std::make_shared<Client>();
    Listeners listeners;
    std::vector<std::string> received;
    ListenersExtensions::Add<std::string>(listeners, client, "onReceive",
                                          [&](std::string text) { received.push_back(text); });
    client->onReceive.Invoke("L1");
    EXPECT_THAT(received, ElementsAre("L1"));

    // Returns the message of the failure that an add raises. Exceptions of other types are not
    // caught and fail the test.
    auto failure = [&](auto add) {
        try {
            add();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(failure([&] { ListenersExtensions::Add(listeners, client, "onError", [] {}); }),
              "no field or property named:onError exists on type:Client");
    // Only the start of the message is compared, because the full type name of a string varies
    // between standard libraries.
    EXPECT_THAT(failure([&] { ListenersExtensions::Add(listeners, client, "onReceive", [] {}); }),
                testing::StartsWith("listener is not of type zuviva::CallbackList<std::"));
    EXPECT_THAT(failure([&] { EventAccess::__Resolve(typeid(Client), "onReceive", typeid(CallbackList<>)); }),
                testing::StartsWith("field onReceive is not of type CallbackList<> but:CallbackList<"));
    // The failed adds leave no slot behind; the one counted is the listener added at the start.
    EXPECT_EQ(listeners.listenerCount(), 1);
}

TEST(CallbackMapTest, CallsEveryWaiterOnceAndForgetsTheKeyFirst) {
    CallbackMap<std::string, bool> map;
    std::vector<std::string> seen;
    map.AddCallback("1,2", [&](bool ok) { seen.push_back(ok ? "a ok" : "a failed"); });
    map.AddCallback("1,2", [&](bool) {
        seen.push_back("b");
        // The key is forgotten before its waiters run, so this callback lands under a fresh entry
        // and waits for the next answer instead of joining the current round.
        map.AddCallback("1,2", [&](bool) { seen.push_back("next answer"); });
    });
    EXPECT_TRUE(map.Invoke("1,2", true));
    EXPECT_THAT(seen, ElementsAre("a ok", "b"));
    EXPECT_TRUE(map.Contains("1,2"));
    // This call runs the callback added during the first round. Nothing is added again, so the
    // next call finds no key and returns false.
    EXPECT_TRUE(map.Invoke("1,2", false));
    EXPECT_FALSE(map.Invoke("1,2", false));
    EXPECT_TRUE(map.IsEmpty());

    map.AddCallback("3", [](bool) { throw std::runtime_error("handler broke"); });
    map.AddCallback("3", [&](bool) { seen.push_back("lost"); });
    map.AddCallback("4", [&](bool) { seen.push_back("walked"); });
    // The exception leaves the round, so the second waiter under this key never runs. The key is
    // gone all the same, because it was taken out first.
    EXPECT_THROW(map.Invoke("3", true), std::runtime_error);
    EXPECT_FALSE(map.Contains("3"));
    // Invoke removes keys while the loop walks over them, so the keys handed out must not depend
    // on the map's entries.
    for (const auto& key : map.GetKeys())
        map.Invoke(key, true);
    EXPECT_EQ(seen.back(), "walked");
}

class EventSyncTest : public KernelFixture {};

TEST_F(EventSyncTest, RequestsWithinAFrameGiveOneCallNextFrame) {
    int calls = 0;
    EventSync sync([&] { ++calls; });
    sync.Invoke();
    sync.Invoke();
    sync.Invoke();
    // Invoke only notes the request; the call comes with the next frame.
    EXPECT_EQ(calls, 0);
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    RunFrames(2);
    EXPECT_EQ(calls, 1);

    UiEvent<> click;
    int once = 0;
    Events::AddOnce<>(click, [&] { ++once; });
    click.Invoke();
    click.Invoke();
    EXPECT_EQ(once, 1);
    // Here the listener leaves the event for good after its call, unlike a slot in Listeners,
    // which can be enabled again.
    EXPECT_EQ(click.ListenerCount(), 0u);
}

} // namespace
} // namespace zuviva
