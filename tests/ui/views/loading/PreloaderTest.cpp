/*
 * Checks two overlays: the plain preloader, with its dimming and spinner, and the bundle overlay,
 * which shows either a progress bar or a spinner. The first test reads the preloader's parts after
 * each Show and Hide. The second puts a working button underneath and taps it, so blocking is
 * proved by clicks that do not arrive. The figures given for single bundles are averaged into one
 * percentage, which Hide resets.
 */
#include "ui/views/loading/Preloader.h"

#include "dormant/ui/views/loading/PreloaderBase.h"
#include "engine/scene/RectTransform.h"
#include "tests/ui/popups/PopupFixture.h"

namespace zuviva::testing {
namespace {

class PreloaderTest : public PopupTest {};

TEST_F(PreloaderTest, ShowsAreNotCountedAndAShowWithoutDimmingStillBlocksTouches) {
    // Going by the checks below, the arguments are whether touches are blocked, how opaque the
    // dimming is, and whether the spinner shows.
    preloader->Show(true, 0.6f, true);
    EXPECT_TRUE(preloader->IsShown());
    EXPECT_TRUE(preloader->GetSpinner()->GetNode()->ActiveSelf());
    preloader->Show(true, 0, false);
    journey->RunFrames(1);
    EXPECT_TRUE(preloader->ModalBg()->Enabled());
    EXPECT_FLOAT_EQ(preloader->ModalBg()->GetColor().a, 0);
    EXPECT_FALSE(preloader->GetSpinner()->GetNode()->ActiveSelf());
    EXPECT_EQ(journey->FindVisible("OverlayCanvas_Preloader")->Name(), "OverlayCanvas_Preloader")
        << "the overlay takes a tap anywhere";
    // One Hide ends two Shows; a preloader that counted them would still be up.
    preloader->Hide();
    EXPECT_FALSE(preloader->IsShown());

    // Without blocking, the 0.5 is ignored and the alpha stays at the 0 left by the previous Show.
    preloader->Show(false, 0.5f, true);
    EXPECT_FALSE(preloader->ModalBg()->Enabled()) << "touches pass through";
    EXPECT_FLOAT_EQ(preloader->ModalBg()->GetColor().a, 0) << "the colour is left as it was";
    EXPECT_TRUE(preloader->GetSpinner()->GetNode()->ActiveSelf());
}

TEST_F(PreloaderTest, TheBundleOverlayShowsTheAverageOfItsBundlesOrASpinnerWhenAllAreCached) {
    // A button under the overlay, which must not hear a tap while either face of the overlay is up.
    auto under = engine::Node::Create("Under", popupsLayer);
    under->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
    under->AddComponent<engine::ui::Image>();
    auto button = under->AddComponent<engine::ui::Button>();
    int taps = 0;
    button->clicked.Subscribe(*button.Lock(), [&taps] { ++taps; });
    // Runs a frame after the tap so that a click has been handled before the count is read.
    const auto tapUnder = [&] {
        journey->TapAt(journey->ScreenCentre(*under.Lock()));
        journey->RunFrames(1);
    };
    tapUnder();
    ASSERT_EQ(taps, 1) << "the button takes taps with no overlay";

    PreloaderBase bundles(app->Library(), overlay);
    // Decides which face appears: a list with bundles counts as not cached and brings the bar, an
    // empty one counts as cached and brings the spinner.
    bundles.View()->areAllBundlesCached = [](const std::vector<std::string>& deps) { return deps.empty(); };
    bundles.Show({"lounge/a.bundle", "lounge/b.bundle"});
    journey->RunFrames(2);
    tapUnder();
    EXPECT_EQ(taps, 1) << "the bar blocks touches";
    bundles.View()->UpdateProgress(0.5f, "lounge/a.bundle");
    bundles.View()->UpdateProgress(0, "lounge/b.bundle");
    // The figures are read after a short wait, not straight after the updates. The average of 0.5
    // and 0 is 0.25, hence 25% and a fill a quarter as wide as the track.
    journey->Wait(engine::Seconds(0.4));
    EXPECT_EQ(bundles.View()->PercentageText()->Value(), "25%");
    auto fill = bundles.View()->GetNode()->FindDescendant("Fill")->GetComponent<engine::RectTransform>();
    auto track = bundles.View()->GetNode()->FindDescendant("Track")->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(fill->Size().x, track->Size().x / 4, 0.5f);
    journey->Picture("bundle_overlay");

    bundles.Hide();
    EXPECT_FALSE(bundles.View()->GetNode()->ActiveSelf());
    EXPECT_EQ(bundles.View()->PercentageText()->Value(), "0%");
    EXPECT_FLOAT_EQ(bundles.View()->ShownProgress(), 0) << "the percentages are forgotten";

    bundles.Show({});
    journey->RunFrames(2);
    tapUnder();
    EXPECT_EQ(taps, 1) << "the spinner blocks touches";
    EXPECT_TRUE(bundles.View()->GetNode()->FindDescendant("Spinner")->ActiveSelf());
    // The bar may be hidden by being inactive or by having zero alpha; the alpha is read only if
    // it is active.
    EXPECT_FALSE(
        bundles.View()->GetNode()->FindDescendant("Progress")->ActiveInHierarchy() &&
        bundles.View()->GetNode()->FindDescendant("Progress")->GetComponent<engine::ui::CanvasGroup>()->Alpha() > 0);

    // Removes the view's node while its owner lives on, so the next Show finds its view gone.
    bundles.View()->GetNode()->DestroyAndDetach();
    journey->RunFrames(1);
    bundles.Show({});
    EXPECT_TRUE(bundles.View()) << "a view that a scene change took is made again";
}

} // namespace
} // namespace zuviva::testing
