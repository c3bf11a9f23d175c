/*
 * Exercises the desktop versions of two services: push, with its token, tags and permission, and
 * local notifications. The token arrives through an event some frames after Initialize, so
 * subscribers have to be in place first. Notifications wait in a list until the fixture's clock
 * passes their delay.
 */
#include "platform/push/DesktopPushService.h"

#include <gmock/gmock.h>

#include "../PlatformFixture.h"
#include "platform/push/LocalNotifications.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// Stands for the app's notifications controller, which owns its subscriptions.
class Owner : public engine::Object {};

class DesktopPushServiceTest : public PlatformFixture {};

TEST_F(DesktopPushServiceTest, GivesTheSameTokenInEveryRunOnceRegistered) {
    auto owner = engine::Object::Create<Owner>();
    std::vector<std::string> tokens;
    // Each round makes a new service, so a matching token must come from something that outlives
    // the object.
    for (int run = 0; run < 2; ++run) {
        auto push = engine::Object::Create<DesktopPushService>();
        push->tokenReceived.Subscribe(*owner, [&](const std::string& token) { tokens.push_back(token); });
        push->Initialize("push-app");
        EXPECT_EQ(push->Token(), "") << "no token before the service has answered";
        RunFrames(2);
    }
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_FALSE(tokens[0].empty());
    EXPECT_EQ(tokens[0], tokens[1]);

    auto silent = engine::Object::Create<DesktopPushService>();
    // Set before Initialize: the service then starts as usual but sends no token, and the list
    // stays at the two from the runs above.
    silent->WithholdToken(true);
    silent->tokenReceived.Subscribe(*owner, [&](const std::string& token) { tokens.push_back(token); });
    silent->Initialize("push-app");
    RunFrames(3);
    EXPECT_EQ(silent->Token(), "");
    EXPECT_EQ(tokens.size(), 2u);
    owner->DestroyImmediately();
}

TEST_F(DesktopPushServiceTest, KeepsTagsInTheOrderFirstSetWithTheirLastValues) {
    auto push = engine::Object::Create<DesktopPushService>();
    push->SetTag("Name", "Ada");
    // The balance is above 2147483647, the largest signed 32-bit value; as tags are text, it comes
    // back unchanged.
    push->SetTag("Balance", "3000000000");
    push->SetTag("Name", "Grace");
    EXPECT_THAT(push->Tags(), ElementsAre(Pair("Name", "Grace"), Pair("Balance", "3000000000")));

    auto prompt = push->PromptForPermission();
    // The prompt is answered at once, without a frame, and grants permission unless SetPermission
    // has said otherwise.
    ASSERT_TRUE(prompt.IsDone());
    EXPECT_EQ(prompt.Get(), PushPermission::Authorized);
    push->SetPermission(PushPermission::Denied);
    EXPECT_EQ(push->PromptForPermission().Get(), PushPermission::Denied) << "an answer once given stands";
}

TEST_F(DesktopPushServiceTest, ListsWaitingLocalNotificationsSoonestFirstAndCancelsById) {
    DesktopLocalNotifications notifications;
    // Scheduled with the longest delay first, so that finding it last in the list shows sorting by
    // time and not by order of calls.
    const int later = notifications.Schedule({.delay = engine::Seconds(3600), .title = "Pallowen"});
    const int now = notifications.Schedule({.delay = {}, .title = "TICK-TOCK :alarm_clock: "});
    const int again = notifications.Schedule({.delay = engine::Seconds(60), .title = "again"});
    EXPECT_THAT(notifications.Scheduled(), testing::SizeIs(3));
    EXPECT_EQ(notifications.Scheduled().front().phoneId, now);
    EXPECT_EQ(notifications.Scheduled().back().phoneId, later);

    notifications.Cancel(again);
    // An id that was never given out is ignored: of three notifications only the one cancelled
    // before is gone.
    notifications.Cancel(12345);
    EXPECT_EQ(notifications.Scheduled().size(), 2u);
    // After 120 seconds the one without a delay is past due, while the one set for 3600 seconds
    // still has 3480 to go.
    clock->Advance(engine::Seconds(120));
    RunFrames(1);
    ASSERT_EQ(notifications.Scheduled().size(), 1u) << "one that is due has been shown";
    EXPECT_EQ(notifications.Scheduled()[0].notification.title, "Pallowen");
    notifications.CancelAll();
    EXPECT_THAT(notifications.Scheduled(), IsEmpty());
}

} // namespace
} // namespace zuviva
