/*
 * Drives the slot host headless on a simulated clock: Start brings up the host and then a journey
 * on its app, and the test taps the three-reel button, with a picture before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/Journey.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "sandbox/Sandbox.h"
#include "tools/slots/SlotsHost.h"

namespace zuviva::slots {
namespace {

/// The slot module's host against the in-process sandbox, on the simulated clock, tapped through its window.
class SlotsJourneyTest : public ::testing::Test {
protected:
    void Start(const std::string& name) {
        const std::filesystem::path folder = ::testing::TempDir() + "journeys/" + name;
        host = std::make_unique<SlotsHostApp>(SlotsHostApp::Options{
            .folder = folder / "host", .headless = true, .simulated = true});
        journey = std::make_unique<engine::Journey>(*host->app, name, folder / "journey");
        // Start returns only when the button is there, so a test may tap it at once.
        journey->WaitFor("PlayThreeReels");
    }
    void TearDown() override {
        // The journey was built on the host's app, so it goes before the host.
        journey.reset();
        host.reset();
    }

    std::unique_ptr<SlotsHostApp> host;
    std::unique_ptr<engine::Journey> journey;
};

TEST_F(SlotsJourneyTest, TheHostOffersBothMachines) {
    Start("slots_host");
    journey->Picture("host");
    // The error is named ahead of the tap, so that the journey already expects it when the log
    // line comes.
    journey->ExpectError("HTTP status 404");
    journey->Tap("PlayThreeReels");
    journey->Wait(engine::Seconds(1));
    journey->Picture("after_tap");
}

} // namespace
} // namespace zuviva::slots
