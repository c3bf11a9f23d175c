/*
 * Covers two bonus popups at different depths. The hourly one is checked through static functions
 * that read amounts from a hand-filled BonusModel, with no scene at all. The mega wheel is built
 * from its template on a headless app and taken through a whole spin: Initialize, the click that
 * claims, the reward, StartSpinFlow, then the wait for the collect button.
 */
#include "app/GameComponents.h"
#include "core/app/Bg.h"
#include "economy/bonus/BonusModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "lobby/bonus/BonusPopups.h"
#include "tests/support/Journey.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(HourlyBonusInfoPopupTest, ShowsTheCurrentStagesAmountAndTheLargestPrize) {
    BonusModel model;
    // Stages count from one, so stage 1 reads the first row and stage 3 the last. Fractions are
    // cut rather than rounded: 2500.9 gives 2500.
    model.SetHourlyBonusMatrix({{2500.9f, 1}, {5000}, {7500}});
    model.megaBonusSegmentsMatrix = {{100000, 3000000.5f}, {2500000}};
    model.hourlyBonusStage = 1;
    EXPECT_EQ(HourlyBonusInfoPopup::HourlyAmount(model), 2500);
    model.hourlyBonusStage = 3;
    EXPECT_EQ(HourlyBonusInfoPopup::HourlyAmount(model), 7500);
    // The largest prize is sought over rows and columns alike: it sits second in the first row,
    // and 3000000.5 is cut to 3000000.
    EXPECT_EQ(HourlyBonusInfoPopup::MegaMaxAmount(model), 3000000);
    // A stage the table does not have reads nothing rather than past the table.
    model.hourlyBonusStage = 0;
    EXPECT_EQ(HourlyBonusInfoPopup::HourlyAmount(model), 0);
}

/// The shipped mega bonus wheel on a headless app, on the simulated clock.
class MegaBonusPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "mega", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/mega/" + test->name());
        // Bg is shared by the whole process, so it is dropped before and after a test to keep one
        // test's state from reaching the next.
        Bg::Destroy();
    }
    void TearDown() override {
        // The journey was built on the app, so it has to go before the app does.
        journey.reset();
        Bg::Destroy();
        app.reset();
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
};

TEST_F(MegaBonusPopupTest, AnyAwardEndsOnTheCollectPanelWithTheAwardedCoins) {
    BonusModel model;
    // Twelve rows of 1000 to 12000, so an award of 5000 has its segment and 777 has none.
    for (int row = 1; row <= 12; ++row)
        model.megaBonusSegmentsMatrix.push_back({row * 1000.0f});
    // A segment's amount, and one that no segment shows: the prize is the player's either way.
    for (const std::int64_t award : {5000, 777}) {
        auto popup = app->Library().Instantiate("lobby/bonus/mega_bonus")->GetComponent<MegaBonusPopup>();
        int claims = 0;
        popup->Initialize(model, [&claims] { ++claims; }, {});
        journey->Wait(engine::Seconds(2));
        popup->OnSpinClick();
        EXPECT_EQ(claims, 1);
        // The error has to be announced before the reward and the spin that bring it about.
        if (award == 777)
            journey->ExpectError("MegaBonusWheelView: no segment shows 777");
        popup->SetRewardAndUpdatedBalance(award);
        popup->StartSpinFlow();
        auto collect = popup->GetNode()->Find("Collect/Panel/Button")->GetComponent<engine::ui::Button>();
        journey->WaitUntil([&collect] { return collect->Interactable() && collect->GetNode()->ActiveInHierarchy(); },
                           "the collect panel", engine::Seconds(15));
        EXPECT_EQ(popup->AwardedCoins(), award);
        std::vector<std::string> prize;
        for (const auto& text :
             popup->GetNode()->Find("Collect/Panel/Prize")->GetComponentsInChildren<engine::ui::Text>())
            prize.push_back(text->Value());
        EXPECT_THAT(prize, ::testing::Contains(::testing::HasSubstr(award == 777 ? "777" : "5,000"))) << award;
        // The claim callback refers to this round's local counter, so the popup is destroyed
        // before the round ends, and a frame is run before the next popup is made.
        popup->GetNode()->Destroy();
        journey->RunFrames(1);
    }
}

} // namespace
} // namespace zuviva
