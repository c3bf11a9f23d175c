/*
 * Checks that a connection monitor reports changes of state and not each probe. A local server
 * answers or fails the probed address, and the test counts its requests to know that more probes
 * have really been made.
 */
#include "core/app/ConnectionMonitor.h"

#include "../../assets/RemoteAssetsFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace zuviva {
namespace {

class ConnectionMonitorTest : public RemoteAssetsFixture {};

TEST_F(ConnectionMonitorTest, TellsOnlyWhenTheProbedAddressStopsAndStartsAnswering) {
    Serve("/ping", "ok");
    auto node = engine::Node::Create("Monitor");
    auto monitor = node->AddComponent<ConnectionMonitor>();
    auto second = engine::Node::Create("Second")->AddComponent<ConnectionMonitor>();
    EXPECT_EQ(ConnectionMonitor::Instance().Lock(), monitor.Lock()) << "the first monitor made serves";
    second->GetNode().Lock()->Destroy();

    std::vector<bool> told;
    monitor->ConnectionStateChangedDelegate = [&](bool connected) { told.push_back(connected); };
    monitor->monitorIntervalSec = 1;
    monitor->monitorUrl = Host() + "ping";
    engine::Scene::Update(0);
    // Waiting for a second request gives the first reply time to be handled, so an empty list is a
    // result and not just an early look.
    ASSERT_TRUE(RunUntil([&] { return Requests("/ping") >= 2; }));
    EXPECT_TRUE(told.empty()) << "a connection that was there all along is no news";
    EXPECT_TRUE(monitor->connected);

    failing = true;
    ASSERT_TRUE(RunUntil([&] { return !told.empty(); }));
    // Two more requests after the loss give the monitor the chance to report it again, which would
    // add a second false.
    const int lostAt = Requests("/ping");
    ASSERT_TRUE(RunUntil([&] { return Requests("/ping") >= lostAt + 2; }));
    EXPECT_THAT(told, ::testing::ElementsAre(false)) << "a connection still lost is told once";
    EXPECT_FALSE(monitor->connected);

    failing = false;
    ASSERT_TRUE(RunUntil([&] { return told.size() == 2; }));
    EXPECT_THAT(told, ::testing::ElementsAre(false, true));
    EXPECT_TRUE(monitor->connected);

    node->Destroy();
    // Carries out the pending destruction now, so the instance can be checked without running a
    // frame.
    engine::Object::DestroyPending();
    EXPECT_FALSE(ConnectionMonitor::Instance().Lock()) << "a destroyed monitor is no longer the instance";
}

} // namespace
} // namespace zuviva
