/*
 * Plays the popup's template on a canvas with a real controller, and checks its analytics events
 * and its way from a spin to the collect button. Each popup is instantiated, given the controller
 * through Initialize and then run for some frames, since its start and its clips happen there. The
 * controller outlives the popups of its test and is destroyed after them.
 */
#include "economy/bonus/MGAPPopup.h"

#include "comms/models/store/WheelForMoneyModel.h"
#include "economy/bonus/MGAPController.h"
#include "economy/bonus/MegaBonusWheelView.h"
#include "engine/scene/Node.h"
#include "tests/zuviva/screen/hud/HudFixture.h"

namespace zuviva::testing {
namespace {

class MGAPPopupTest : public HudTest {};

TEST_F(MGAPPopupTest, TheWheelReportsThatItWasReceivedWhenItStartsAndClosedWhenItGoes) {
    auto wheel = std::make_shared<WheelForMoneyModel>();
    for (float factor : {1.5f, 2.0f, 3.0f, 5.0f, 10.0f, 25.0f})
        wheel->MgapSegmentsMatrix.emplace_back("C", static_cast<std::int64_t>((factor - 1) * 100000), factor, nullptr);
    std::vector<std::string> events;
    // The hook writes into events by reference, so the list is declared before the controller that
    // reports to it.
    auto controller = engine::Object::Create<MGAPController>(MGAPController::Hooks{
        .wheel = wheel, .reportAnalyticsEvent = [&events](std::string_view name) { events.emplace_back(name); }});

    auto node = library.Instantiate("economy/bonus/mgap_popup", canvas);
    node->GetComponent<MGAPPopup>()->Initialize(engine::Ref<MGAPController>(controller), 100000);
    EXPECT_TRUE(events.empty()) << "nothing before the popup starts";
    RunFrames(3);
    EXPECT_THAT(events, ::testing::ElementsAre("MGAP Received"));

    node->Destroy();
    RunFrames(1);
    EXPECT_THAT(events, ::testing::ElementsAre("MGAP Received", "MGAP Closed"));
    controller->Destroy();
}

TEST_F(MGAPPopupTest, ABoughtFactorTurnsTheWheelDuringItsClipAndAnyFactorLeadsOnToCollect) {
    auto wheel = std::make_shared<WheelForMoneyModel>();
    for (float factor : {1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f, 12.0f, 15.0f, 25.0f})
        wheel->MgapSegmentsMatrix.emplace_back("C", static_cast<std::int64_t>((factor - 1) * 100000), factor, nullptr);
    auto controller = engine::Object::Create<MGAPController>(MGAPController::Hooks{.wheel = wheel});
    struct Case {
        float factor;
        /// Whether a wedge shows it: one that none shows skips the turn.
        bool shown;
    };
    // 5 is one of the factors above and 9 is not. The panels must swap and collect must appear in
    // both rounds.
    for (const Case& test : {Case{5, true}, Case{9, false}}) {
        SCOPED_TRACE(test.factor);
        auto node = library.Instantiate("economy/bonus/mgap_popup", canvas);
        auto popup = node->GetComponent<MGAPPopup>();
        popup->Initialize(engine::Ref<MGAPController>(controller), 100000);
        Run(1.0);
        popup->Spin(100000, test.factor);
        const auto disc = node->Find("Box/Wheel/Disc");
        // Half a second falls inside the clip: the panels have swapped but collect is still
        // hidden, so a turn seen here runs alongside the clip.
        Run(0.5);
        EXPECT_TRUE(node->Find("Box/Side/After")->ActiveSelf()) << "the clip has swapped the panels";
        EXPECT_EQ(disc->LocalEulerAngles().z != 0, test.shown) << "the wheel turns during the clip";
        const auto collect = node->Find("Box/Side/Collect");
        EXPECT_FALSE(collect->ActiveSelf());
        Run(4.0);
        ASSERT_TRUE(collect->ActiveSelf());
        // The selected segment's CoinsAmount holds the factor, 5, and not the 400,000 coins of its
        // wedge.
        if (test.shown)
            EXPECT_FLOAT_EQ(popup->Wheel()->GetSelectedSegment()->CoinsAmount(), test.factor);
        node->Destroy();
        RunFrames(1);
    }
    controller->Destroy();
}

} // namespace
} // namespace zuviva::testing
