/*
 * Runs the real stars bar template in a headless application and reads back where the stars sit,
 * how far the fill goes and what each star looks like. A test hands the bar a StarsBarData, starts
 * the fill and then advances the simulated clock frame by frame through the Journey, so animations
 * progress without real waiting. The helpers read the live nodes on each call, so they can be used
 * before, during and after a change. The popup test at the end needs no application, since it
 * checks a plain calculation.
 */
#include "progression/stars/StarsBarView.h"
#include "progression/stars/StarsPointGapPopup.h"

#include "app/GameComponents.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "tests/support/Journey.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using State = MultiplierStarView::StarState;
using ::testing::ElementsAre;

/// The shipped stars bar on a headless app, on the simulated clock.
class StarsBarViewTest : public ::testing::Test {
protected:
    // The order matters: the application exists first, the game's components are registered next,
    // and then the template that uses StarsBarView is instantiated. The journey's folder carries
    // the test's name, so tests do not write into each other's output.
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "stars", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/stars/" + test->name());
        bar = app->Library().Instantiate("progression/stars/stars_bar")->GetComponent<StarsBarView>();
    }
    // The journey was built on the application, so it goes first.
    void TearDown() override {
        journey.reset();
        app.reset();
    }

    // Takes the steps as pairs of multiplier and threshold, then the point gap, the current
    // multiplier and whether the main player leads.
    static StarsBarData Data(std::vector<MultiplierThresholdCouple> steps, int gap, int multiplier, bool leading) {
        return {std::make_shared<const std::vector<MultiplierThresholdCouple>>(std::move(steps)), gap, multiplier,
                leading};
    }
    // The horizontal anchor is a fraction of the parent's width, so the values compare directly
    // with places along the bar, whatever its size in pixels.
    std::vector<float> StarPlaces() const {
        std::vector<float> places;
        for (const auto& star : bar->Stars())
            places.push_back(star->GetNode()->GetComponent<engine::RectTransform>()->AnchorMin().x);
        return places;
    }
    std::vector<State> StarStates() const {
        std::vector<State> states;
        for (const auto& star : bar->Stars())
            states.push_back(star->State());
        return states;
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    engine::Ref<StarsBarView> bar;
};

TEST_F(StarsBarViewTest, StarsSitBetweenTheDrawnThresholdsAndTheFillEndsAtTheGap) {
    // The drawn thresholds are 10, 20 and 40, and the last segment is as wide as the first, so the
    // full bar is 50 points. The threshold 60 does not enter into it.
    bar->Initialize(Data({{1, 10}, {2, 20}, {3, 40}, {5, 60}}, 45, 3, true), true);
    const auto places = StarPlaces();
    ASSERT_EQ(places.size(), 4u);
    // Each star sits in the middle of its range: 5, 15, 30 and 45 points out of 50.
    const float expected[] = {0.1f, 0.3f, 0.6f, 0.9f};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(places[i], expected[i], 1e-4) << "star " << i;
    EXPECT_THAT(StarStates(),
                ElementsAre(State::NotAchieved, State::NotAchieved, State::NotAchieved, State::NotAchieved));

    bar->FillBar(true, 0);
    bool secondWasCurrent = false;
    // Steps one frame at a time, because the second star is current only while the fill passes it.
    // Looking at the end alone would find it already achieved.
    for (int frame = 0; frame < 90; ++frame) {
        journey->RunFrames(1);
        secondWasCurrent = secondWasCurrent || StarStates()[1] == State::Current;
    }
    EXPECT_TRUE(secondWasCurrent) << "the animated fill lights each range it passes";
    // The gap of 45 points over the 50 of the full bar.
    EXPECT_NEAR(bar->FillRatio(), 0.9f, 1e-4);
    // Once settled, the current star is the one with the multiplier given in the data, 3, although
    // the fill ends in the range of the fourth star.
    EXPECT_THAT(StarStates(), ElementsAre(State::Achieved, State::Achieved, State::Current, State::NotAchieved));
    // Only the multiplier reached glows; the ones passed on the way are dimmed.
    std::vector<std::pair<bool, bool>> looks;
    for (const auto& star : bar->Stars())
        looks.emplace_back(star->GetNode()->Find("Glow")->ActiveSelf(), star->GetNode()->Find("Dark")->ActiveSelf());
    // The pairs are glow and dark: achieved stars are dark, the current one glows, and the one not
    // reached has neither.
    EXPECT_THAT(looks, ElementsAre(std::pair(false, true), std::pair(false, true), std::pair(true, false),
                                   std::pair(false, false)));
}

TEST_F(StarsBarViewTest, StarsWearTheSettingsOfTheLeadingOrTrailingSideAtTheirSizeOnTheBar) {
    bar->Initialize(Data({{1, 10}, {2, 20}, {3, 40}}, 15, 2, true), false);
    bar->FillBar(true, 0);
    // Gives the fill and the lighting clip time to finish, since scale and colour are still moving
    // before that.
    journey->RunFrames(90);
    const auto star = bar->Stars()[1]->GetNode();
    const auto& settings = *star->Find("Settings")->GetComponent<MultiplierStarSettings>();
    EXPECT_EQ(star->LocalScale(), glm::vec3(settings.SizeOnBar, settings.SizeOnBar, 1));
    EXPECT_NE(settings.SizeOnBar, 1) << "the shipped stars are sized for the bar";
    // Reads the nodes anew on each call, so the same lambda serves before and after the update.
    // The glow colour is rebuilt as an engine::Color so that it can be compared with the settings.
    const auto look = [&] {
        const auto glow = star->Find("Glow")->GetComponent<engine::ui::Image>()->GetColor();
        return std::pair(star->Find("Star")->GetComponent<engine::ui::Image>()->SpriteName(),
                         engine::Color{glow.r, glow.g, glow.b, glow.a});
    };
    EXPECT_EQ(look(), std::pair(settings.YellowStar.name, settings.BlueGradient));
    EXPECT_EQ(star->Find("Star")->LocalScale(), glm::vec3(1)) << "the lighting clip has settled";

    // No frames run after this call, so the change of side has to reach the images at once.
    bar->UpdateBarView(Data({{1, 10}, {2, 20}, {3, 40}}, 12, 2, false));
    EXPECT_EQ(look(), std::pair(settings.GreyStar.name, settings.RedGradient));
    // The third star has not been reached and shows the empty sprite, whichever side leads.
    EXPECT_EQ(bar->Stars()[2]->GetNode()->Find("Star")->GetComponent<engine::ui::Image>()->SpriteName(),
              settings.EmptyStar.name);
}

TEST_F(StarsBarViewTest, StepsThatMakeNoBarDrawAnEmptyBarWithTheCurrentStar) {
    // One step gives no segment to draw, and two steps at threshold 0 give a bar with no width.
    // Both must fall back to a single star with the multiplier from the data.
    for (auto steps :
         {std::vector<MultiplierThresholdCouple>{{2, 10}}, std::vector<MultiplierThresholdCouple>{{1, 0}, {2, 0}}}) {
        bar = app->Library().Instantiate("progression/stars/stars_bar")->GetComponent<StarsBarView>();
        bar->Initialize(Data(steps, 30, 2, true), false);
        bar->FillBar(true, 0.15f);
        ASSERT_EQ(bar->Stars().size(), 1u);
        EXPECT_EQ(bar->Stars()[0]->Multiplier(), 2);
        EXPECT_EQ(bar->Stars()[0]->State(), State::Current);
        // Stays at zero despite a gap of 30, because there is no width to measure the gap against.
        EXPECT_EQ(bar->FillRatio(), 0);
    }
}

// Two independent rules: the numbers are written larger first, so the subtraction never shows a
// negative result, while the titles follow the won flag. In the case of 61 to 104 won, "You"
// therefore stands above the 104.
TEST(StarsPointGapPopupTest, TheTitlesNameTheWinnerFirstWhateverTheScores) {
    struct Case {
        int player, opponent;
        bool won;
        std::string_view text, first, second;
    };
    // A forfeit won from behind still puts "You" first.
    for (const auto& c : {Case{104, 61, true, "104Pt. - 61Pt. = ", "You", "Opponent"},
                          Case{61, 104, false, "104Pt. - 61Pt. = ", "Opponent", "You"},
                          Case{61, 104, true, "104Pt. - 61Pt. = ", "You", "Opponent"},
                          Case{104, 61, false, "104Pt. - 61Pt. = ", "Opponent", "You"},
                          Case{50, 50, false, "50Pt. - 50Pt. = ", "Opponent", "You"}}) {
        const auto calculation = StarsPointGapPopup::PointsCalculation(c.player, c.opponent, c.won);
        EXPECT_EQ(calculation.text, c.text);
        EXPECT_EQ(calculation.firstTitle, c.first) << c.player << " to " << c.opponent;
        EXPECT_EQ(calculation.secondTitle, c.second);
    }
}

} // namespace
} // namespace zuviva
