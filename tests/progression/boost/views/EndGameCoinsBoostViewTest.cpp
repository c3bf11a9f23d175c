/*
 * Runs the boost view from its real templates on a headless app and checks what a player would
 * see: sprites, texts, colours, positions and how long the clips last. Each test initializes a
 * view, starts a step of the flow and moves the simulated clock through the journey, by frames or
 * by seconds. The steps return tasks, so IsDone at a chosen moment tells whether a clip is still
 * running. The cash-back template takes the same calls but walks a highlight along its prizes
 * where the other moves a picker.
 */
#include "progression/boost/views/EndGameCoinsBoostView.h"

#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "progression/RegisterProgressionViews.h"
#include "progression/boost/EndGameRVScaleSettings.h"
#include "tests/support/Journey.h"
#include "ui/popups/RegisterPopups.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>

namespace zuviva {
namespace {

/// The shipped coins boost on a headless app, on the simulated clock.
class EndGameCoinsBoostViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "boost", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        // Popups and views are registered before the template is instantiated at the end of SetUp,
        // which expects an EndGameCoinsBoostView on it.
        RegisterPopups();
        RegisterProgressionViews();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/boost/" + test->name());
        layer = engine::Node::Create("Layer");
        auto rect = layer->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size make the layer as large as its parent.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        layer->AddComponent<engine::ui::Canvas>();
        start = engine::Node::Create("Winnings", layer);
        // Placed well away from the side image, so that the coins have a distance to fly which the
        // test can measure.
        start->AddComponent<engine::RectTransform>()->SetAnchoredPosition({0, 250});
        view =
            app->Library().Instantiate("progression/boost/coins_boost", layer)->GetComponent<EndGameCoinsBoostView>();
    }
    // The journey was made on the app by reference, so it must go first.
    void TearDown() override {
        journey.reset();
        app.reset();
    }

    std::string StopSprite() const {
        return view->GetNode()->Find("StopButton/Stop")->GetComponent<engine::ui::Image>()->SpriteName();
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    engine::Ref<engine::Node> layer;
    engine::Ref<engine::Node> start;
    engine::Ref<EndGameCoinsBoostView> view;
};

TEST_F(EndGameCoinsBoostViewTest, OpeningCoinsFlyFromTheWinningsToTheSideImageAndGoTwoSecondsLater) {
    view->Initialize({.Goods = std::vector<IMSGoodsList>(5), .Time = 9});
    journey->RunFrames(1);
    // Takes the tween settings from their template rather than making some up, so the times
    // checked below are those of the template.
    const auto settings = app->Library().Build(EndGameRVScaleSettings::kTemplate);
    auto flight = view->PlayCoinsAnimation(
        start, settings->GetComponent<EndGameRVScaleSettings>()->EndGameRvScaleCoinsTweenSettings());
    journey->RunFrames(2);
    auto coins = view->GetNode()->FindChild("OpeningCoins");
    ASSERT_TRUE(coins);
    const glm::vec3 side = view->GetNode()->Find("Side")->WorldPosition();
    // Two frames into the flight the coins are still more than 50 units from their goal; without
    // this, coins that simply appeared at the side would pass the next check.
    EXPECT_GT(glm::distance(coins->WorldPosition(), side), 50.0F) << "they start at the winnings";
    journey->Wait(engine::Seconds(0.6));
    EXPECT_LT(glm::distance(coins->WorldPosition(), side), 1.0F);
    // The task covers the flight and the rest after it, so arriving does not end it.
    EXPECT_FALSE(flight.IsDone()) << "they rest there a while";
    journey->Picture("opening_coins");
    // With the 0.6 seconds before it this makes 2.7 in all, enough for the flight and the two
    // seconds of rest; the coins' node is then gone too.
    journey->Wait(engine::Seconds(2.1));
    EXPECT_TRUE(flight.IsDone());
    EXPECT_FALSE(view->GetNode()->FindChild("OpeningCoins"));
}

TEST_F(EndGameCoinsBoostViewTest, TheX2DressLightsTheStopButtonGoldUntilItGoesDark) {
    view->Initialize({.State = CoinsBoostViewState::X2, .Goods = std::vector<IMSGoodsList>(5), .Time = 9});
    journey->RunFrames(2);
    EXPECT_EQ(view->State(), CoinsBoostViewState::X2);
    EXPECT_EQ(StopSprite(), "kit/button/gold");
    EXPECT_TRUE(view->GetNode()->Find("StopButton/StopParticles")->ActiveSelf());
    EXPECT_EQ(view->GetNode()->Find("Side")->GetComponent<engine::ui::Image>()->SpriteName(),
              "progression/boost/side_x2");
    EXPECT_EQ(view->GetNode()->Find("Row/P2")->GetComponent<engine::ui::Image>()->SpriteName(),
              "progression/boost/prize_x2");

    view->StartTimerAndPrizeSelection();
    auto stop = view->DisableViewAndGetSelectedPrizeView();
    // The button goes dark within two frames, while the picker is still slowing down and `stop` is
    // not yet done.
    journey->RunFrames(2);
    EXPECT_FALSE(view->GetNode()->Find("StopButton/StopParticles")->ActiveSelf());
    EXPECT_EQ(StopSprite(), "kit/button/grey") << "a dark button, whatever its dress";
    // Lets the picker come to rest, so that the test does not end with the task still under way.
    journey->WaitUntil([&] { return stop.IsDone(); }, "the picker's stop");
}

TEST_F(EndGameCoinsBoostViewTest, TheStoppedPickerSlowsDownOverThreeSecondsAtAnEvenPace) {
    view->Initialize({.Goods = std::vector<IMSGoodsList>(5), .Time = 9});
    journey->RunFrames(1);
    auto picker = view->GetNode()->Find("Row/Picker")->GetComponent<engine::RectTransform>();
    view->StartTimerAndPrizeSelection();
    // A second into its sweep the picker is heading right with room for the whole slow-down, so
    // the distances measured below are positive and not cut short by the row's end.
    journey->Wait(engine::Seconds(1));
    auto stop = view->DisableViewAndGetSelectedPrizeView();
    const float from = picker->AnchoredPosition().x;
    // Each second of the slow-down covers a third of its way, and the prize is chosen only at its end.
    std::vector<float> covered;
    for (int second = 0; second < 3; ++second) {
        journey->Wait(engine::Seconds(1));
        // Measured from where the stop was pressed, not from the second before, so the values
        // grow: 20, 40, 60.
        covered.push_back(picker->AnchoredPosition().x - from);
        // The third second is left out because the task may end on that very frame or just after
        // it; the wait below grants it another 0.1 seconds.
        if (second < 2)
            EXPECT_FALSE(stop.IsDone()) << second;
    }
    journey->WaitUntil([&] { return stop.IsDone(); }, "the picker's stop", engine::Seconds(0.1));
    EXPECT_NEAR(covered[2], 60, 1) << "the whole extra distance, to the right where it was heading";
    // At 20 units a second, 1.5 units allow for 0.075 seconds of frame timing; a pace that eased
    // out would be far off at this point.
    EXPECT_NEAR(covered[0], 20, 1.5);
    EXPECT_NEAR(covered[1], 40, 1.5);
}

TEST_F(EndGameCoinsBoostViewTest, TheStopButtonsMultiplierTrackShowsOnePipPerStepInItsState) {
    using M = EndGameCoinsBoostMultiplierView;
    using State = M::EndGameCoinsBoostMultiplierState;
    using Activity = M::EndGameCoinsBoostMultiplierActivityState;
    view->Initialize({.State = CoinsBoostViewState::X1, .Goods = std::vector<IMSGoodsList>(5), .Time = 9});
    auto track = view->GetNode()->Find("StopButton/Multipliers");
    EXPECT_FALSE(track->ActiveSelf()) << "the boost's own button has no track";

    view->SetStopButtonMultipliers({{State::X1, Activity::Completed, true},
                                    {State::X2, Activity::Current, true},
                                    {State::X2, Activity::NotActive, false},
                                    {State::X1, Activity::NotActive, true}});
    journey->RunFrames(1);
    ASSERT_TRUE(track->ActiveSelf());
    ASSERT_EQ(track->ChildCount(), 4u);
    struct Look {
        const char* sprite;
        const char* text;
        float red;
    };
    // One look per step passed in above. Completed gives a check without text, Current a gold
    // star, NotActive an unlit dot. The third step is the one passed with false, and its red is
    // halved from 1 to 0.5.
    const Look expected[] = {
        {"kit/check", nullptr, 1}, {"kit/star/gold", "x2", 1}, {"kit/dot/off", "x2", 0.5F}, {"kit/dot/off", "x1", 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto pip = track->Child(i);
        auto image = pip->GetComponent<engine::ui::Image>();
        EXPECT_EQ(image->SpriteName(), expected[i].sprite) << i;
        EXPECT_FLOAT_EQ(image->GetColor().r, expected[i].red) << i;
        // `true` includes inactive nodes: the completed pip's text is switched off and would not
        // be found otherwise.
        auto text = pip->GetComponentInChildren<engine::ui::Text>(true);
        EXPECT_EQ(text->GetNode()->ActiveSelf(), expected[i].text != nullptr) << i;
        // The completed step has no expected text, and a null pointer must not reach the
        // comparison.
        if (expected[i].text)
            EXPECT_EQ(text->Value(), expected[i].text) << i;
    }
    // The steps run from left to right in the order they were given.
    EXPECT_LT(track->Child(0)->GetComponent<engine::RectTransform>()->AnchoredPosition().x,
              track->Child(1)->GetComponent<engine::RectTransform>()->AnchoredPosition().x);
    // 7 is cast to a state the view does not know; it has to throw rather than draw a pip with
    // some default look.
    EXPECT_THROW(track->Child(1)->GetComponent<M>()->Initialize({static_cast<State>(7), Activity::Current, true}),
                 std::invalid_argument);

    // An empty list takes the old pips away as well as hiding the track, so a later list would not
    // add to them.
    view->SetStopButtonMultipliers({});
    journey->RunFrames(1);
    EXPECT_FALSE(track->ActiveSelf());
    EXPECT_EQ(track->ChildCount(), 0u);
}

IMSGoodsList CoinsPrize(std::int64_t coins) {
    IMSGoodsList goods;
    goods.Coins.emplace_back(coins, 0);
    return goods;
}

TEST_F(EndGameCoinsBoostViewTest, TheCashBackWalksItsFilledPrizesAndTheChosenJackpotGlitters) {
    // A second view in the same layer; the one from SetUp stays there without being initialized.
    auto cashBack =
        app->Library().Instantiate("progression/boost/cash_back", layer)->GetComponent<EndGameCoinsBoostView>();
    int timeEnds = 0;
    // Three prizes for a row with more places: P0 to P2 are filled, and P3 has to disappear.
    cashBack->Initialize({.Goods = {CoinsPrize(50), CoinsPrize(120), CoinsPrize(500)},
                          .Time = 9,
                          .actions = {.OnTimeEnd = [&] { ++timeEnds; }}});
    journey->RunFrames(1);
    const auto row = cashBack->GetNode()->Find("Row");
    EXPECT_EQ(cashBack->Shown(), 3);
    EXPECT_FALSE(row->Find("P3")->ActiveSelf()) << "a spare place is hidden and never chosen";
    EXPECT_EQ(row->Find("P2/Amount")->GetComponent<engine::ui::Text>()->Value(), "500");

    cashBack->StartTimerAndPrizeSelection();
    std::vector<int> steps;
    // Reads the highlight a frame after each step, then waits out the second until the next. It
    // goes 0, 1, 2 and turns back to 1, 0 without staying twice at an end; -1 would mean that
    // nothing is highlighted.
    for (int i = 0; i < 5; ++i) {
        journey->RunFrames(1);
        steps.push_back(cashBack->Highlighted().value_or(-1));
        journey->Wait(engine::Seconds(1));
    }
    EXPECT_THAT(steps, ::testing::ElementsAre(0, 1, 2, 1, 0));

    auto stop = cashBack->DisableViewAndGetSelectedPrizeView();
    journey->RunFrames(2);
    ASSERT_TRUE(stop.IsDone());
    // The last highlight read was 0, and the loop then waited one more second, so the walk has
    // turned and stands on 1 when the stop comes.
    EXPECT_EQ(stop.Get(), 1) << "the highlighted prize at once";
    EXPECT_FALSE(cashBack->GetNode()->FindChild("Timer")) << "the countdown is gone";
    // Longer than the whole countdown of 9 seconds, so a timer still running unseen would have
    // reported its end by now.
    journey->Wait(engine::Seconds(10));
    EXPECT_EQ(timeEnds, 0) << "a stopped boost cannot time out";

    // Prize 2 is passed although the stop gave 1, because place 2 is the Small one and the
    // jackpot's look is what matters here.
    cashBack->SetViewAccordingToSelectedPrize(2);
    journey->RunFrames(1);
    EXPECT_TRUE(row->Find("P2/Jackpot/JackpotParticles")->ActiveInHierarchy()) << "the Small prize is the jackpot";
    EXPECT_TRUE(row->Find("P2/Frame")->ActiveInHierarchy());
    // Prizes that were not chosen get no frame and are dimmed to half their colour.
    EXPECT_FALSE(row->Find("P1/Frame")->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(row->Find("P1")->GetComponent<engine::ui::Image>()->GetColor().r, 0.5F);
    journey->Picture("cash_back_jackpot");
}

TEST_F(EndGameCoinsBoostViewTest, AShortCountdownIsRedThroughoutAndExplodesAtItsEnd) {
    int timeEnds = 0;
    view->Initialize({.Goods = std::vector<IMSGoodsList>(5), .Time = 3, .actions = {.OnTimeEnd = [&] { ++timeEnds; }}});
    const auto seconds = view->GetNode()->Find("Timer/Seconds")->GetComponent<engine::ui::Text>();
    const auto fill = view->GetNode()->Find("Timer/Fill")->GetComponent<engine::ui::Image>();
    view->StartTimerAndPrizeSelection();
    std::vector<std::string> shown;
    // Reads the text one frame into each second, so every number is caught once: 3, 2, 1.
    for (int i = 0; i < 3; ++i) {
        journey->RunFrames(1);
        shown.push_back(seconds->Value());
        EXPECT_FLOAT_EQ(seconds->GetColor().g, 0) << "red from the start";
        journey->Wait(engine::Seconds(1));
    }
    EXPECT_THAT(shown, ::testing::ElementsAre("3", "2", "1"));
    // Three seconds have gone by, yet the fill still stands at the third belonging to the "1": it
    // moves with the number shown, not smoothly between seconds.
    EXPECT_NEAR(fill->FillAmount(), 1.0F / 3, 1e-4);
    journey->RunFrames(2);
    // Counted rather than flagged, so that an end reported twice would fail.
    EXPECT_EQ(timeEnds, 1);

    // In the controller's flow this call follows OnTimeEnd; here the test makes it, as its
    // OnTimeEnd only counts.
    auto explode = view->DisableViewAndExplodeTimer();
    journey->RunFrames(2);
    EXPECT_TRUE(view->GetNode()->Find("Timer/Explode")->ActiveSelf());
    // The stop button is dead while the clip plays, so a late press cannot choose a prize.
    EXPECT_FALSE(view->GetNode()->Find("StopButton/Stop")->GetComponent<engine::ui::Button>()->IsInteractable());
    journey->WaitUntil([&] { return explode.IsDone(); }, "the explode clip");
}

} // namespace
} // namespace zuviva
