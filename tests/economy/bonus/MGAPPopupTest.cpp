#include "economy/bonus/MGAPPopup.h"

#include "comms/models/store/WheelForMoneyModel.h"
#include "economy/bonus/MGAPController.h"
#include "tests/zuviva/screen/hud/HudFixture.h"

namespace zuviva::testing {
namespace {

class MGAPPopupTest : public HudTest {};

TEST_F(MGAPPopupTest, TheWheelReportsThatItWasReceivedWhenItStartsAndClosedWhenItGoes) {
    auto wheel = std::make_shared<WheelForMoneyModel>();
    for (float factor : {1.5f, 2.0f, 3.0f, 5.0f, 10.0f, 25.0f})
        wheel->MgapSegmentsMatrix.emplace_back("C", static_cast<std::int64_t>((factor - 1) * 100000), factor, nullptr);
    std::vector<std::string> events;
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

} // namespace
} // namespace zuviva::testing
