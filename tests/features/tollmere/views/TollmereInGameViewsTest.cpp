/*
 * Checks the match's progress bar as it is filled from one event to the next, and the arithmetic
 * that turns a balance into a place within a stage. The bar is made from its template and starts
 * at 15 of 20 points; each event then gives it a target and runs frames until the bar reports that
 * its animation has ended. What happens on the way, such as a full bar or a floating item, is
 * noted frame by frame because the end state no longer shows it.
 */
#include "features/tollmere/views/TollmereInGameViews.h"

#include "engine/ui/graphics/Image.h"
#include "features/tollmere/views/TollmereMatchAddOn.h"
#include "tests/features/tollmere/lounge/LoungeFixture.h"
#include "zuviva/screen/ZuvivaGameScreen.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using Bar = InGameMetaFeatureProgressBar;

// Each call makes its own object, so the data of one fill is not shared with the next.
std::shared_ptr<Bar::ProgressBarData> Points(int current, int max) {
    return std::make_shared<Bar::ProgressBarData>(Bar::ProgressBarData{current, max});
}

/// The match's bar from its template, filled as the match screen fills it.
class TollmereInGameViewsTest : public LoungeFixture {
protected:
    void SetUp() override {
        LoungeFixture::SetUp();
        // The bar bounds the match's board, and names the component that says so.
        RegisterGameScreen();
        bar = Make("features/tollmere/in_game_bar");
        view = bar->GetComponent<TollmereInGameProgressBarView>();
        fill = bar->Find("Body/Bar/Fill")->GetComponent<engine::ui::Image>();
        // Set without animation, so the bar stands at 15 / 20 = 0.75 as soon as the setup is over.
        view->UpdateView({.ItemValue = 5, .FillProgressBarDetails = Bar::FillProgressBarDetails{Points(15, 20)}},
                         false);
    }

    std::string Badge() const {
        return bar->Find("Body/Icon/Badge")->GetComponentInChildren<engine::ui::Text>(true)->Value();
    }

    /// Gives the bar an event's fill and plays it out, noting the fullest fill shown and whether the item floated.
    void Event(int rolls, int current) {
        Bar::FillProgressBarWithAnimationDetails details;
        details.NewData = Points(current, 20);
        bool ended = false;
        details.OnFillAnimationEnd = [&ended] { ended = true; };
        view->UpdateView({.AwardedRolls = rolls, .ItemValue = 5, .FillProgressBarDetails = details}, true);
        // Cleared for each event, or the second one in a test would pass on what the first had
        // shown.
        fullest = 0;
        floated = false;
        // The loop ends with the frame in which the callback comes, and after 300 frames if it
        // never does.
        for (int frame = 0; frame < 300 && !ended; ++frame) {
            RunFrames(1);
            fullest = std::max(fullest, fill->FillAmount());
            floated = floated || bar->Find("DiceReceive");
        }
        ASSERT_TRUE(ended) << "the fill to " << current << " ends";
        RunFrames(1);
    }

    engine::Ref<engine::Node> bar;
    engine::Ref<TollmereInGameProgressBarView> view;
    engine::Ref<engine::ui::Image> fill;
    float fullest = 0;
    bool floated = false;
};

TEST_F(TollmereInGameViewsTest, PassingTheThresholdFillsTheBarFloatsTheItemAndGoesOnFromZero) {
    EXPECT_EQ(Badge(), "x0") << "no roll yet, and the badge stays";
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.75f);
    EXPECT_EQ(view->valueForRoll()->Value(), "20");

    // Going from 15 to 5 of 20 means the threshold was passed: the bar runs up to 1, then restarts
    // and stops at 5 / 20 = 0.25.
    Event(1, 5);
    EXPECT_EQ(Badge(), "x1");
    EXPECT_FLOAT_EQ(fullest, 1.0f) << "the bar fills to its end first";
    EXPECT_TRUE(floated) << "the item floats up as the roll is won";
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f) << "and the bar goes on from zero";
    EXPECT_EQ(view->progressBar()->currentData()->CurrentAmountOfPoints, 5);
    RunFrames(90);
    EXPECT_FALSE(bar->Find("DiceReceive")) << "the floating item fades and goes";

    // A fill that ends on the threshold shows the bar empty at once and keeps it as empty.
    Event(2, 20);
    EXPECT_FLOAT_EQ(fullest, 1.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    // The event asked for 20 of 20, but the kept data says 0, so the next fill starts from an
    // empty bar.
    EXPECT_EQ(view->progressBar()->currentData()->CurrentAmountOfPoints, 0);
}

TEST(TollmereMatchAddOn, TheBarFillsWithinTheStage) {
    struct Case {
        int balance, threshold, current, maximum;
    };
    // The balance is taken within its stage: 25 at a threshold of 10 leaves 5 of 10. An exact 10
    // stays a full 10 of 10 instead of becoming 0, and a threshold of zero gives 0 of 0 with no
    // division.
    for (const auto& c : {Case{7, 0, 0, 0}, Case{25, 10, 5, 10}, Case{10, 10, 10, 10}, Case{4, 10, 4, 10}}) {
        const auto fill = TollmereMatchAddOn::GetFillProgressBarDetails(c.balance, c.threshold);
        EXPECT_EQ(fill.current, c.current) << c.balance << "/" << c.threshold;
        EXPECT_EQ(fill.maximum, c.maximum);
    }
}

} // namespace
} // namespace zuviva
