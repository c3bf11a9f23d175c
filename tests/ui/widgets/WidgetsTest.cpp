/*
 * Checks a bar that slides its fill, a badge that hides on zero and a spinner that turns in steps,
 * all on a simulated clock. The fixture installs that clock for each test and puts the system
 * clock back afterwards. The bar gets its fill through the component registry's field binding, and
 * the tests then read its value and the fill's position as frames pass.
 */
#include "engine/scene/RectTransform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/text/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/UiComponents.h"
#include "ui/widgets/DynamicLoader.h"
#include "ui/widgets/SimpleNotificationView.h"

namespace zuviva {
namespace {

class UiWidgetsTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Time::SetClock(std::make_shared<engine::SimulatedClock>());
    }
    void TearDown() override {
        // The clock is global, so leaving the simulated one in place would reach tests outside
        // this fixture.
        engine::Time::SetClock(std::make_shared<engine::SystemClock>());
        UiTest::TearDown();
    }

    /// A bar 400 wide with its fill.
    engine::Ref<DynamicLoader> Bar() {
        auto bar = Box("Bar", canvas, {0, 0}, {400, 20});
        fill = Box("Fill", bar, {0, 0}, {10, 10});
        // The bar is kept inactive while the component is added and bound, so its fill is already
        // set when it becomes active.
        bar->SetActive(false);
        auto loader = bar->AddComponent<DynamicLoader>();
        // Registration comes before the binding, which looks the component up in the registry.
        RegisterUiComponents();
        SetFill(*loader.Lock());
        bar->SetActive(true);
        return loader;
    }
    void SetFill(DynamicLoader& loader);
    float FillX() const { return fill->GetComponent<engine::RectTransform>()->AnchoredPosition().x; }

    /// Frames of the simulated clock until `seconds` have gone by, and one more.
    static void Run(double seconds) {
        // For 0.5 s this runs 32 frames where 30 span the time, so a slide of that length has
        // surely ended.
        for (int frame = 0; frame <= static_cast<int>(seconds * 60) + 1; ++frame)
            Frame();
    }

    engine::Ref<engine::Node> fill;
};

// Answers the lookups of a field binding without a template: any node name gives the one node set
// here, any action is empty and any asset exists.
struct FillBinder : engine::BindContext {
    engine::Ref<engine::Node> node;
    std::shared_ptr<engine::Node> FindNode(std::string_view) override { return node.Lock(); }
    engine::Action FindAction(std::string_view) override { return {}; }
    bool HasAsset(std::string_view, std::string_view) override { return true; }
};

void UiWidgetsTest::SetFill(DynamicLoader& loader) {
    FillBinder binder;
    binder.node = fill;
    engine::ComponentRegistry::Find(typeid(DynamicLoader))->FindField("fill")->bind(loader, "#Fill", binder);
}

TEST_F(UiWidgetsTest, AProgressBarFillsFromTheLeftAndOnlySlidesForward) {
    auto bar = Bar();
    // The position is (value - 1) * 400: -400 at 0, -300 at 0.25, -200 at 0.5 and 0 at 1.
    EXPECT_FLOAT_EQ(FillX(), -400) << "empty: one width to the left";
    EXPECT_EQ(fill->GetComponent<engine::RectTransform>()->Size(), glm::vec2(400, 20)) << "the fill spans the bar";
    bar->UpdateImmediate(0.25f);
    EXPECT_FLOAT_EQ(FillX(), -300);

    int completions = 0;
    bar->UpdateWithAnim(0.5f, [&] { ++completions; });
    // 0.4 is above the current 0.25 but below the 0.5 already being slid to, so it is ignored. Its
    // callback would add 100 and give itself away.
    bar->UpdateWithAnim(0.4f, [&] { completions += 100; });
    Frame();
    EXPECT_GE(bar->Current(), 0.25f);
    EXPECT_LT(bar->Current(), 0.5f) << "a slide takes its half second";
    Run(DynamicLoader::UPDATE_SECONDS);
    EXPECT_FLOAT_EQ(bar->Current(), 0.5f);
    EXPECT_FLOAT_EQ(FillX(), -200);
    EXPECT_EQ(completions, 1) << "a lower value neither moves the bar nor completes";

    // The same target is asked for twice, yet only one of the two callbacks runs: the count goes
    // from 1 to 2, not to 3.
    bar->UpdateWithAnim(1, [&] { ++completions; });
    bar->UpdateWithAnim(1, [&] { ++completions; });
    Run(DynamicLoader::UPDATE_SECONDS);
    EXPECT_FLOAT_EQ(FillX(), 0) << "full: in place";
    EXPECT_EQ(completions, 2);

    bar->UpdateWithAnim(2, [&] { completions += 100; });
    bar->UpdateImmediate(0.1f);
    Run(DynamicLoader::UPDATE_SECONDS);
    EXPECT_FLOAT_EQ(bar->Current(), 0.1f) << "only an immediate update lowers it, and it drops the slide";
    EXPECT_EQ(completions, 2);
}

TEST_F(UiWidgetsTest, ABadgeHidesOnZeroAndASpinnerJumpsInWholeSteps) {
    auto badge = Box("Badge", canvas, {0, 0}, {40, 40});
    auto view = badge->AddComponent<SimpleNotificationView>();
    view->SetText(0);
    EXPECT_FALSE(badge->ActiveSelf());
    view->SetText(10);
    EXPECT_TRUE(badge->ActiveSelf());
    // Only a zero hides the badge: the text "00" is not read as a number.
    view->SetText("00");
    EXPECT_TRUE(badge->ActiveSelf());

    // The step is 360 divided by the number of steps in whole degrees: 360 / 8 = 45, and 360 / 7 =
    // 51.4 is cut to 51. Zero steps give 0 instead of a division by zero.
    EXPECT_EQ(SpinningWaitView::RotateAmount(8), 45);
    EXPECT_EQ(SpinningWaitView::RotateAmount(7), 51);
    EXPECT_EQ(SpinningWaitView::RotateAmount(0), 0);
    auto spinner = Box("Spinner", canvas, {0, 0}, {40, 40});
    auto wheel = Box("Wheel", spinner, {0, 0}, {40, 40});
    spinner->AddComponent<SpinningWaitView>();
    for (int frame = 0; frame < 9; ++frame)
        Frame();
    // Nine frames of a sixtieth make 0.15 s. Adding 360 before the remainder brings -45 and 315 to
    // the same 315, so the check holds whichever way the angle is reported.
    EXPECT_NEAR(std::fmod(wheel->LocalEulerAngles().z + 360, 360), 360 - 45, 0.01) << "one jump per 0.15 s";
    for (int frame = 0; frame < 9; ++frame)
        Frame();
    EXPECT_NEAR(std::fmod(wheel->LocalEulerAngles().z + 360, 360), 360 - 90, 0.01);
}

} // namespace
} // namespace zuviva
