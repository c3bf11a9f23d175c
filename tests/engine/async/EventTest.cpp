/*
 * Checks what an event does when its subscriptions change or fail while it is being raised. Each
 * subscription hangs on an owner, either an Object or a weak pointer, and lapses once that owner
 * is gone. Handlers write to a shared list, so its order shows who was called and when.
 */
#include "engine/async/Event.h"

#include "AsyncFixture.h"

namespace engine {
namespace {

using testing::ElementsAre;

class Listener : public Object {
public:
};

using EventTest = AsyncFixture;

TEST_F(EventTest, RaisingWalksASnapshotAndSkipsOwnersThatAreGone) {
    Event<std::string> changed;
    std::vector<std::string> heard;
    auto first = Object::Create<Listener>();
    auto second = Object::Create<Listener>();
    auto third = Object::Create<Listener>();
    // Declared ahead of the first handler, which captures it by reference; the real id arrives
    // only when the third subscribes.
    SubscriptionId thirdId = 0;

    // The first handler destroys its own owner and lets go of it, unsubscribes the third and adds a fourth.
    changed.Subscribe(*first, [&, self = first.get()](const std::string& value) {
        heard.push_back("first " + value);
        self->DestroyImmediately();
        first.reset();
        changed.Unsubscribe(thirdId);
        changed.Subscribe(*second, [&](const std::string& later) { heard.push_back("added " + later); });
    });
    changed.Subscribe(*second, [&](const std::string& value) { heard.push_back("second " + value); });
    thirdId = changed.Subscribe(*third, [&](const std::string& value) { heard.push_back("third " + value); });
    auto token = std::make_shared<int>(0);
    changed.Subscribe(std::weak_ptr<const void>(token),
                      [&](const std::string& value) { heard.push_back("token " + value); });

    changed.Raise("a");
    // The third was in the snapshot but is skipped, as it was unsubscribed before its turn. The
    // fourth joined after the snapshot was taken and first hears "b".
    EXPECT_THAT(heard, ElementsAre("first a", "second a", "token a"));

    heard.clear();
    token.reset();
    changed.Raise("b");
    EXPECT_THAT(heard, ElementsAre("second b", "added b"));
    EXPECT_EQ(changed.Count(), 2u);

    heard.clear();
    second->Destroy();
    changed.Raise("c");
    // Both remaining handlers belong to `second`, so one raise adds two entries. The test keeps
    // its reference throughout: it is the destruction that ends them, not the loss of the last
    // holder.
    EXPECT_EQ(heard.size(), 2u) << "an object whose destruction is pending still hears";
    Object::DestroyPending();
    changed.Raise("d");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(changed.Count(), 0u);
}

// Each raise inside a handler walks a snapshot of its own, while the raises around it go on with theirs.
TEST_F(EventTest, AHandlerMayRaiseTheSameEventAgain) {
    Event<int> counted;
    auto owner = Object::Create<Listener>();
    std::vector<int> heard;
    counted.Subscribe(*owner, [&](int value) {
        heard.push_back(value);
        if (value < 3)
            counted.Raise(value + 1);
    });
    counted.Subscribe(*owner, [&](int value) { heard.push_back(10 * value); });
    counted.Raise(1);
    // Raising 1 calls the first handler, which raises 2 and then 3 before returning. The second
    // handler therefore runs for the innermost raise first: 30, 20, 10.
    EXPECT_THAT(heard, ElementsAre(1, 2, 3, 30, 20, 10));
    heard.clear();
    counted.Raise(3);
    EXPECT_THAT(heard, ElementsAre(3, 30));
}

TEST_F(EventTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    Event<int> scored;
    auto owner = Object::Create<Listener>();
    int total = 0;
    // Getting an empty reference throws. This handler subscribes first, so the total of 5 shows
    // that the raise went on past it.
    scored.Subscribe(*owner, [](int) { Ref<Listener>().Get(); });
    scored.Subscribe(*owner, [&](int points) { total += points; });
    scored.Raise(5);
    EXPECT_EQ(total, 5);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("Missing object"));
}

} // namespace
} // namespace engine
