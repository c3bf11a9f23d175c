/*
 * Checks when an Object's hook runs and how long a Ref to it resolves. Destroy() leaves the object
 * reachable until DestroyPending(), which the tests call themselves in place of a frame end.
 */
#include "engine/object/Object.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

class Probe : public Object {
public:
    std::function<void()> onDestroyed;
    int value = 7;

protected:
    void OnDestroyed() override {
        if (onDestroyed)
            onDestroyed();
    }
};

TEST(ObjectTest, DestructionWaitsForTheFrameEndAndRefsResolveInTheHook) {
    auto probe = Object::Create<Probe>();
    Ref<Probe> ref(probe);
    bool resolvedInHook = false;
    probe->onDestroyed = [&] { resolvedInHook = ref && ref->value == 7; };

    probe->Destroy();
    EXPECT_TRUE(ref);
    Object::DestroyPending();

    EXPECT_TRUE(resolvedInHook);
    EXPECT_FALSE(ref);
    EXPECT_THROW((void)ref->value, MissingObject);
    EXPECT_EQ(probe->value, 7) << "the memory lasts while the owner holds it";
}

TEST(ObjectTest, AnObjectReleasedBeforeTheFrameEndStillGetsItsHookAndAHookMayDestroyMore) {
    std::vector<std::string> order;
    auto first = Object::Create<Probe>();
    auto second = Object::Create<Probe>();
    first->onDestroyed = [&, weakSecond = Ref<Probe>(second)] {
        order.push_back("first");
        // This destroys a second object while DestroyPending() is running, so that same call has
        // to pick up what its hooks add.
        weakSecond->Destroy();
    };
    second->onDestroyed = [&] { order.push_back("second"); };
    const auto baseline = Object::LiveCount();

    first->Destroy();
    first.reset();
    Object::DestroyPending();

    EXPECT_THAT(order, testing::ElementsAre("first", "second"));
    // The local `second` still owns its object after the hook has run, so the live count falls by
    // one, for `first`, and not by two.
    EXPECT_EQ(Object::LiveCount(), baseline - 1);
}

} // namespace
} // namespace engine
