/*
 * Checks, without any network, how retry delays grow, which profiles are refused, and how latency
 * maps to the meter.
 */
#include "comms/connection/CommsModel.h"
#include "comms/connection/ConnectionParams.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(ReconnectProfileTest, DelaysFollowTheCurveBetweenTheLimits) {
    const ReconnectProfile profile;
    // From attempt 1 each retry adds 0.475 s: attempt 2 waits 0.975 + 0.475 = 1.45 s, and attempt
    // 20 reaches the 10 s cap.
    const std::pair<int, double> delays[] = {{0, 0.0}, {1, 0.975}, {2, 1.45}, {19, 9.525}, {20, 10.0}, {40, 10.0}};
    for (auto [attempt, seconds] : delays)
        EXPECT_NEAR(profile.GetDelay(attempt).count(), seconds, 1e-9) << attempt;
    EXPECT_TRUE(profile.IsValid());

    ReconnectProfile inverted;
    inverted.reconnectMinDelaySeconds = 11;
    EXPECT_THAT(inverted.Validate().ToString(),
                testing::HasSubstr("reconnectMaxDelaySeconds <= reconnectMinDelaySeconds"));
    ReconnectProfile flat;
    flat.reconnectCurve = {{0, 1}};
    EXPECT_FALSE(flat.IsValid());
}

TEST(CommsModelTest, TheMeterFallsWithTheLatency) {
    CommsModel model;
    // Limits belong to the lower level: 1.0 already gives 2. The closing 0.0 shows that the meter
    // also recovers.
    const std::pair<double, int> levels[] = {{0.99, 3}, {1.0, 2}, {9.99, 1}, {10.0, 0}, {0.0, 3}};
    for (auto [latency, level] : levels) {
        model.SetResponseLatency(latency);
        EXPECT_EQ(model.ConnectionMeterLevel(), level) << latency;
    }
}

} // namespace
} // namespace zuviva
