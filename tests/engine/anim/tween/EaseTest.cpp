/*
 * Checks the easing functions and the keyed curves built on them, both as numbers and as text.
 * Eases are sampled at points worked out by hand, then every named ease is held to start at 0, end
 * at 1 and parse back from its own name. Curves are parsed from a string, sampled inside and
 * outside their keys, and refused with a telling message when malformed.
 */
#include "engine/anim/tween/Ease.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(EaseTest, NamedEasesPassThroughKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The last two cases prove that t is clamped to 0..1: without it OutQuad at 2 would give 1 -
    // (1 - 2)^2 = 0, and InQuad at -1 would give 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InSine, 1.0f, 1.0f},         {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InExpo, 0.5f, 0.03125f},   {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutQuad, 2.0f, 1.0f},      {Ease::InQuad, -1.0f, 0.0f},
    };
    for (const auto& [ease, t, expected] : cases)
        EXPECT_NEAR(Evaluate(ease, t), expected, 1e-4f) << static_cast<int>(ease) << " at " << t;

    for (const auto& [name, ease] : EnumNames<Ease>::values) {
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-4f) << name;
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-4f) << name;
        EXPECT_EQ(ParseEase(name), ease);
    }
    EXPECT_EQ(ParseEase("easeOutBack"), Ease::OutBack) << "the older spelling of settings";
    EXPECT_EQ(ParseEase("linear"), Ease::Linear);
    EXPECT_THROW(ParseEase("easy"), BindError);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "back eases overshoot";
    EXPECT_LT(Evaluate(Ease::InElastic, 0.9f), 0.0f) << "elastic eases swing past the start";
}

TEST(EaseTest, ACurveRunsThroughItsKeysWithEachSegmentsEase) {
    auto curve = Curve::Parse("0 0, 0.5 1 InQuad, 1 0.5");
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
    // A key's ease shapes the segment that starts at it. Halfway from (0.5, 1) to (1, 0.5) InQuad
    // gives 0.25, so the value is 1 - 0.5 * 0.25 = 0.875. The segment before it names no ease and
    // is linear.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 1 - 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0.5f);
    EXPECT_FLOAT_EQ(curve.Length(), 1);
    EXPECT_TRUE(Curve::Parse("").Empty());

    EXPECT_THAT([] { Curve::Parse("0 0, 1"); }, ::testing::ThrowsMessage<BindError>(HasSubstr("'time value [ease]'")));
    EXPECT_THAT([] { Curve::Parse("0 0 Wobbly"); }, ::testing::ThrowsMessage<BindError>(HasSubstr("no ease")));
    EXPECT_THAT([] { Curve::Parse("1 0, 0.5 1"); }, ::testing::ThrowsMessage<BindError>(HasSubstr("comes before")));
}

} // namespace
} // namespace engine
