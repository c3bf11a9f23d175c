/*
 * Drives a bound wheel through simulated frames and checks how far its disc turns, what it asks of
 * the host and how its spin task ends. Each test starts a spin and then either follows the disc's
 * angle frame by frame or just lets time run. The followed angle and the host's list of calls
 * build up over a test, so expected angles count from the spin's start, and the calls are cleared
 * where a check concerns later ones alone.
 */
#include "features/framework/views/FeatureWheel.h"

#include "tests/features/framework/views/FeatureViewsFixture.h"

#include <cmath>

namespace zuviva {
namespace {

/// A wheel of twelve segments 30 degrees apart, each with its goods container, and a double badge; it binds its
/// parts as content would.
class FeatureWheelTest : public FeatureViewsTest {
protected:
    // The wheel is added while root is inactive and its four fields are bound before root is
    // switched on, so activation finds the parts in place. The frame at the end passes before the
    // test's own body begins.
    void SetUp() override {
        FeatureViewsTest::SetUp();
        engine::RegisterComponent<FeatureWheel>("FeatureWheel");
        root = Box("WheelPopup", canvas, {600, 600});
        container = Box("Container", root, {600, 600});
        disc = Box("Disc", container, {460, 460});
        segments = Box("Segments", disc, {460, 460});
        for (int i = 0; i < 12; ++i) {
            auto segment = Box("S" + std::to_string(i), segments, {460, 460});
            // Segment i sits at 30 * i degrees, so segment 7 is at 210 and segment 11 at 330; the
            // angles the tests expect follow from this.
            segment->SetLocalEulerAngles({0, 0, 30.0F * i});
            Box("Goods" + std::to_string(i), segment, {80, 80});
        }
        badge = Box("Double", container, {80, 80});
        root->SetActive(false);
        wheel = root->AddComponent<FeatureWheel>();
        Bind("_wheelGoodsContainers", segments);
        Bind("_wheel", disc);
        Bind("_container", container);
        Bind("_double", badge);
        root->SetActive(true);
        RunFrames(1);
    }

    void Bind(std::string_view field, engine::Ref<engine::Node> node) {
        BindField(*wheel.Lock(), field, "#X", std::move(node));
    }

    static QuorvaleGoodsList Prize() { return QuorvaleTestGoodsUtils::CreateGoodsFromTestGoods({"C", 0, 100}); }

    /// Runs frames for about `seconds`, following the wheel frame by frame, and gives the degrees it has turned in
    /// all since the follow began, full turns counted.
    float Follow(double seconds) {
        // Adding a half rounds to the nearest frame at 60 a second, so a product such as 2.3 * 60
        // that falls a hair below 138 still gives 138 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            RunFrames(1);
            const float z = disc->LocalEulerAngles().z;
            // The remainder brings the step into -180 to 180: going from 10 to 355 degrees reads
            // as -15, not 345. This holds while the disc turns less than half a turn in one frame.
            float step = std::remainder(z - lastAngle, 360.0F);
            lastAngle = z;
            turned += step;
            // The small margin keeps rounding in the angle from counting as a backward move.
            everBackwards = everBackwards || step > 0.001F;
        }
        return turned;
    }

    engine::Ref<engine::Node> root, container, disc, segments, badge;
    engine::Ref<FeatureWheel> wheel;
    float lastAngle = 0;
    float turned = 0;
    bool everBackwards = false;
};

TEST_F(FeatureWheelTest, ASpinTurnsFourTimesToTheWonSegmentHandsOverItsGoodsAndCloses) {
    ASSERT_EQ(wheel->SegmentCount(), 12U);
    EXPECT_FLOAT_EQ(wheel->SegmentAngle(7), 210);
    int started = 0, ended = 0;
    wheel->OnSpinStart = [&] { ++started; };
    wheel->OnSpinEnd = [&] { ++ended; };

    auto spin = wheel->InitWithSpinStart(host, false, std::vector<QuorvaleGoodsList>(12, Prize()), 7, Prize());
    EXPECT_FALSE(badge->ActiveSelf()) << "no double badge for a plain prize";
    ASSERT_EQ(host->calls.size(), 14U) << "its sound, the twelve segments' goods, then the spin's sound";
    EXPECT_EQ(host->calls.front(), "sound featurewheel_enter");
    EXPECT_EQ(host->calls[1], "goods wheel Goods0");
    EXPECT_EQ(host->calls.back(), "sound featurewheel_start_spin");
    EXPECT_EQ(started, 1);
    host->calls.clear();
    // Four full turns and the segment's 210 degrees, one way, over five seconds that ease in and out.
    EXPECT_NEAR(Follow(2.5), -825, 20) << "halfway round at half time";
    // Follow returns the total since the spin began, so this bound is for 4.8 seconds in all; with
    // the next check it puts the disc between -1640 and -1649.9.
    EXPECT_LT(Follow(2.3), -1640) << "slowing down near its end";
    EXPECT_GT(turned, -1649.9) << "still turning before its five seconds";
    EXPECT_TRUE(host->calls.empty()) << "nothing is handed over before it stops";
    EXPECT_EQ(ended, 0);
    EXPECT_NEAR(Follow(0.3), -1650, 0.01) << "from 0 to -1650 degrees: segment 7 under the pointer";
    EXPECT_FALSE(everBackwards) << "always the negative way";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"goods wheel Goods7", "sound featurewheel_prize_collect"}));
    EXPECT_TRUE(container->ActiveSelf()) << "the prize shows for a second";
    Run(1.1);
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_TRUE(spin.IsSucceeded());
}

TEST_F(FeatureWheelTest, AnIndexOutsideTheWheelIsLoggedAndClamped) {
    (void)wheel->InitWithSpinStart(host, true, std::vector<QuorvaleGoodsList>{}, 12, Prize());
    // Index 12 is one past the last segment. It is clamped to 11, so the spin covers 4 * 360 + 330
    // = 1770 degrees, and it runs even with an empty list of goods.
    EXPECT_TRUE(badge->ActiveSelf()) << "a doubled prize shows its badge";
    EXPECT_EQ(Errors("received invalid index ,not within the range of wheel segments amount ,received index:12"), 1);
    EXPECT_NEAR(Follow(5.1), -(1440 + 330), 0.01) << "lands on segment 11";
    Run(1.2);
}

TEST_F(FeatureWheelTest, AWheelRemovedMidSpinEndsItsSpinAndHandsNothingOver) {
    auto spin = wheel->InitWithSpinStart(host, false, std::vector<QuorvaleGoodsList>(12, Prize()), 7, Prize());
    Run(2.5);
    host->calls.clear();
    root->Destroy();
    // With the 2.5 seconds before it this comes to 6.5, past both the five-second turn and the
    // second the prize shows, so a late hand-over would have been recorded.
    Run(4);
    EXPECT_TRUE(spin.IsCanceled());
    EXPECT_TRUE(host->calls.empty()) << "no goods or sound for a wheel that has gone";
}

TEST_F(FeatureWheelTest, TheTesterClampsItsIndexIntoItsSixPrizes) {
    auto tester = root->AddComponent<FeatureWheelTester>();
    tester->SetBaseFeature(host);
    ASSERT_EQ(tester->WheelPrizes().size(), 6U);
    // Index 9 becomes 5, the last of six, whose prize has quantity 6 and whose segment lies at 5 *
    // 30 = 150 degrees.
    EXPECT_EQ(tester->PrizeIndex(9), 5U);
    EXPECT_EQ(tester->WheelPrizes()[5].goodsType, "C");
    EXPECT_EQ(tester->WheelPrizes()[5].goodsQuantity, 6);
    (void)tester->TestInitWithSpin(9);
    EXPECT_NEAR(Follow(5.1), -(1440 + 150), 0.01) << "segment 5 under the pointer";
    EXPECT_EQ(host->calls.back(), "sound featurewheel_prize_collect");
    EXPECT_EQ(host->calls[host->calls.size() - 2], "goods wheel Goods5");
    Run(1.2);
}

} // namespace
} // namespace zuviva
