/*
 * Checks how progress values become positions, for a bar in UI units and for a sprite bar in local
 * units. Fields are bound as content would bind them, a value is set at once or over time, and the
 * moving node's x is compared with the expected number. The timed cases also check how a slide
 * ends: by callback for the UI bar and by task for the sprite bar, including when it is stopped
 * halfway.
 */
#include "features/framework/views/FeatureProgressBars.h"

#include "engine/scene/Node.h"
#include "tests/features/framework/views/FeatureViewsFixture.h"

namespace zuviva {
namespace {

// The node may be left out for plain values such as "-2"; a node field needs it, as the text alone
// finds nothing.
template <typename Bar>
void Set(Bar& bar, std::string_view field, std::string_view text, engine::Ref<engine::Node> node = {}) {
    BindField(bar, field, text, std::move(node));
}

class FeatureProgressBarsTest : public FeatureViewsTest {
protected:
    // Both bar types must be in the registry before their fields can be bound by name.
    void SetUp() override {
        FeatureViewsTest::SetUp();
        engine::RegisterComponent<FeatureProgressBar>("FeatureProgressBar");
        engine::RegisterComponent<SpriteProgressBar>("SpriteProgressBar");
    }
    // Builds a 300-wide track with a fill of the same width and stores the fill for X(), which
    // must not be called before this.
    engine::Ref<FeatureProgressBar> UiBar() {
        auto track = Box("Track", canvas, {300, 30});
        fill = Box("Fill", track, {300, 30});
        auto bar = track->AddComponent<FeatureProgressBar>();
        Set(*bar.Lock(), "_progressBar", "#Fill", fill);
        return bar;
    }
    float X() const { return fill->GetComponent<engine::RectTransform>()->AnchoredPosition().x; }

    engine::Ref<engine::Node> fill;
};

// The fill is as wide as its track and slides by the part still missing: x = (value - 1) * 300, so
// 0.5 gives -150. Right to left flips the sign, so 0 gives +300. Reversed progress uses 1 - value,
// so 0.25 counts as 0.75 and gives -75. A value of 1.2 is held to 1, giving 0, and logs one error.
TEST_F(FeatureProgressBarsTest, AUiBarSlidesInByItsWidthFromEitherSide) {
    auto bar = UiBar();
    struct Case {
        float value;
        bool rightToLeft;
        bool reverse;
        float x;
    };
    for (const Case& row : {Case{0, false, false, -300}, Case{0.5F, false, false, -150}, Case{1, false, false, 0},
                            Case{0, true, false, 300}, Case{0.25F, false, true, -75}, Case{1.2F, false, false, 0}}) {
        bar->rightToLeft = row.rightToLeft;
        bar->reverseProgress = row.reverse;
        bar->SetValue(row.value);
        EXPECT_FLOAT_EQ(X(), row.x) << row.value;
    }
    EXPECT_EQ(Errors("progress value is out of bounds 0 - 1 :1.2"), 1);
    // No text field is bound, so setting a text must log and carry on.
    bar->SetText("3/5");
    EXPECT_EQ(Errors("ProgressBar --> SetText --> _txtField is null"), 1);
}

TEST_F(FeatureProgressBarsTest, AnAnimatedFillCompletesUnlessTheBarIsDisabledFirst) {
    auto bar = UiBar();
    RunFrames(1);
    int done = 0;
    // Slides from 0.2 to 0.8 over one second. The start is applied within the call, before any
    // frame: (0.2 - 1) * 300 = -240. The end is (0.8 - 1) * 300 = -60.
    bar->SetValueAnimated(0.8F, 1, 0.2F, [&] { ++done; });
    EXPECT_FLOAT_EQ(X(), -240) << "it jumps to its start first";
    Run(1.1);
    EXPECT_FLOAT_EQ(X(), -60);
    EXPECT_EQ(done, 1);

    bar->SetValueAnimated(0, 1, {}, [&] { ++done; });
    Run(0.5);
    // Half of the one-second fill has run. The further second would be ample for the rest, so the
    // unchanged count shows that disabling drops the callback for good; callers can't rely on it
    // as a cleanup step.
    bar->GetNode()->SetActive(false);
    Run(1);
    EXPECT_EQ(done, 1) << "a fill stopped halfway never completes";
}

TEST_F(FeatureProgressBarsTest, ASpriteBarClampsSilentlyAndItsTaskEndsWithTheSlide) {
    auto holder = engine::Node::Create("Holder", canvas);
    auto sprite = engine::Node::Create("Sprite", holder);
    auto bar = holder->AddComponent<SpriteProgressBar>();
    Set(*bar.Lock(), "_progressBar", "#Sprite", sprite);
    // The range -2 to 2 makes x = -2 + 4 * value: 1 gives 2 and 0.5 gives 0.
    Set(*bar.Lock(), "_minPosValue", "-2");
    Set(*bar.Lock(), "_maxPosValue", "2");
    RunFrames(1);
    // Held to 1 as in the UI bar, but here the error list must stay entirely empty.
    bar->SetValue(1.2F);
    EXPECT_FLOAT_EQ(sprite->LocalPosition().x, 2);
    EXPECT_TRUE(errors.empty());
    auto slide = bar->SetValuePromise(0.5F, 0.5F);
    Run(0.6);
    EXPECT_TRUE(slide.IsSucceeded());
    EXPECT_FLOAT_EQ(sprite->LocalPosition().x, 0);
    // The task is kept across Stop because a waiter has to be released: it must end as cancelled,
    // neither succeeding nor staying pending.
    auto stopped = bar->SetValuePromise(1, 1);
    bar->Stop();
    Run(0.1);
    EXPECT_TRUE(stopped.IsCanceled()) << "a stopped slide's task ends, as cancelled";
}

} // namespace
} // namespace zuviva
