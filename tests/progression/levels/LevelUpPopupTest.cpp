/*
 * Plays the shipped level-up popup and the end-of-game experience bar frame by frame and reads
 * their texts, fill and buttons from the scene. The first test follows the popup from its in-clip,
 * through a double tap on collect, to the displayed balance being stored after the popup has gone.
 * The second drives the bar through rises, an interrupted rise and an out-of-range value. The
 * popup reports the new experience through a hook, which the fixture collects in a list.
 */
#include "progression/levels/LevelUpPopup.h"

#include "app/GameComponents.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "progression/goods/UICoinsView.h"
#include "progression/levels/MainPlayerXpView.h"
#include "tests/support/Journey.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;

/// The shipped level-up popup and an experience bar on a headless app, on the simulated clock.
class LevelUpPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "level up", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/levelup/" + test->name());
        // The coin counter follows the view root's balance updates, which read the app's own player.
        Bg::Destroy();
        player = Bg::M().player;
        player->DisplayedCoinsBalance = 2000;
    }
    // The journey was built on the app, so it has to be released before it.
    void TearDown() override {
        journey.reset();
        Bg::Destroy();
        app.reset();
    }

    // The player already holds the new balance of 4,500 when the popup is initialized, while the
    // displayed one is still 2,000. The gap is the bonus of 2,500 that the popup has to count up.
    engine::Ref<LevelUpPopup> Open() {
        auto popup = app->Library().Instantiate("progression/levels/level_up_popup")->GetComponent<LevelUpPopup>();
        player->SetBalance(4500);
        popup->Initialize({.NewLevel = 9,
                           .PreviousLevel = 8,
                           .XpPercentage = 10,
                           .BonusCoins = 2500,
                           .UpdatedBalance = 4500,
                           .HourlyBonusUpTo = 1200,
                           .MegaBonusUpTo = 25000},
                          {.Balance = 2000, .Level = 8, .XpProgressRatio = 70},
                          {.player = player, .updateEndGameXp = [this](LevelViewData data) { moved.push_back(data); }});
        return popup;
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    std::shared_ptr<PlayerModel> player;
    std::vector<LevelViewData> moved;
};

TEST_F(LevelUpPopupTest, CollectIsOffUntilTheInClipEndsThenClosesWhileTheCoinsFlyOn) {
    auto popup = Open();
    journey->RunFrames(2);
    auto collect = popup->GetNode()->Find("Box/Collect")->GetComponent<engine::ui::Button>();
    auto coins = popup->GetNode()->GetComponentInChildren<UICoinsView>();
    EXPECT_FALSE(collect->Interactable());
    EXPECT_EQ(coins->Shown(), 2000) << "the counter starts from the balance before the level-up";
    EXPECT_EQ(popup->GetNode()->Find("Box/Reward/Amount")->GetComponent<engine::ui::Text>()->Value(), "2,500");
    // The best bonuses at the new level, in the long money format.
    EXPECT_EQ(popup->GetNode()->Find("Box/Hourly/Amount")->GetComponent<engine::ui::Text>()->Value(), "1,200");
    EXPECT_EQ(popup->GetNode()->Find("Box/Mega/Amount")->GetComponent<engine::ui::Text>()->Value(), "25,000");
    // Calls the handler directly, past the disabled button, so the popup's own check is what has
    // to ignore the tap.
    popup->OnCollectButtonClick();
    EXPECT_EQ(coins->Balance(), 2000) << "a tap during the in-clip does nothing";

    journey->Wait(engine::Seconds(1.2));
    ASSERT_TRUE(collect->Interactable());
    ASSERT_EQ(moved.size(), 1u) << "the star reached the results' bar";
    EXPECT_EQ(moved[0].Level, 9);
    EXPECT_EQ(moved[0].Progress, 10);
    auto closed = popup->WaitForPopupClose({});
    collect->Press();
    // The second press of a double tap must neither disturb the closing nor count the bonus twice.
    collect->Press();
    journey->WaitUntil([&] { return closed.IsDone(); }, "the popup to close");
    // The counter went with the popup before it had counted up; the balance is stored all the same.
    journey->WaitUntil([&] { return player->DisplayedCoinsBalance == 4500; }, "the displayed balance");
    EXPECT_FALSE(popup);
}

TEST_F(LevelUpPopupTest, TheExperienceBarFillsOncePerLevelPassed) {
    auto bar = app->Library().Instantiate("progression/endgame/end_game_popup")->FindDescendant("XpBar");
    auto view = bar->GetComponent<MainPlayerXpView>();
    auto fill = bar->Find("Fill")->GetComponent<engine::ui::Image>();
    // Reads the label each time it is called, so it can follow the level as it changes.
    auto level = [&] { return bar->Find("Star/Level")->GetComponent<engine::ui::Text>()->Value(); };
    // Without animation the values are in place when the call returns: 40 percent becomes a fill
    // of 0.4.
    view->UpdateView({5, 40}, false);
    EXPECT_EQ(level(), "5");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);

    // From level 5 at 40 percent to level 7 at 30, the bar fills from 0.4 to the end, runs once
    // through level 6 and stops at 0.3.
    view->UpdateView({7, 30}, true);
    auto sparkles = bar->Find("FillSparkles");
    std::vector<std::string> labels{level()};
    float largestStar = 1;
    bool sparklesFollowedTheFill = true;
    for (int frame = 0; frame < 180; ++frame) {
        journey->RunFrames(1);
        // Keeps a label only when it differs from the last, so 180 frames come down to the levels
        // passed and a skipped level would show.
        if (labels.back() != level())
            labels.push_back(level());
        largestStar = std::max(largestStar, bar->Find("Star")->LocalScale().x);
        // By frame 20 the bar is in motion, which is the only time the sparkles can be compared
        // with it.
        if (frame == 20) {
            EXPECT_TRUE(sparkles->ActiveSelf()) << "the sparkles ride the fill while it moves";
            // The moving edge is the filled share of the image's width. The sparkles must stand
            // within 1 unit of it, after the fixed offset of 42.
            const float edge = fill->FillAmount() * fill->GetNode()->GetComponent<engine::RectTransform>()->Size().x;
            sparklesFollowedTheFill =
                std::abs(sparkles->GetComponent<engine::RectTransform>()->AnchoredPosition().x - (42 + edge)) < 1;
        }
    }
    EXPECT_THAT(labels, ElementsAre("5", "6", "7"));
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.3f);
    EXPECT_TRUE(sparklesFollowedTheFill);
    EXPECT_FALSE(sparkles->ActiveSelf()) << "and go when it stops";
    EXPECT_GT(largestStar, 1.1f) << "the in clip swells the star";

    // An update during a rise takes over: the bar ends where the last one says, without sparkles.
    view->UpdateView({9, 50}, true);
    journey->RunFrames(10);
    view->UpdateView({9, 80}, true);
    journey->RunFrames(180);
    EXPECT_EQ(level(), "9");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.8f);
    EXPECT_FALSE(sparkles->ActiveSelf());

    view->UpdateView({7, 150}, false);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1) << "progress is clamped";
}

} // namespace
} // namespace zuviva
