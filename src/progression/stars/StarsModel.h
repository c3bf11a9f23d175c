#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zuviva {

/// One step of a stars table: the multiplier that a point gap of `Threshold` reaches.
struct MultiplierThresholdCouple {
    int Multiplier = 0;
    int Threshold = 0;

    friend bool operator==(const MultiplierThresholdCouple&, const MultiplierThresholdCouple&) = default;
};

using MultiplierSteps = std::shared_ptr<const std::vector<MultiplierThresholdCouple>>;

/// The stars state of a match as the server last sent it. The app never works out the gap or the leader itself.
struct StarsData {
    static constexpr std::int64_t SCORE_TIE = -1;

    int PointGap = 0;
    std::int64_t LeadingPlayerId = SCORE_TIE;
    int CurrentMultiplier = 0;

    /// A tie counts as leading, so a level match is drawn in the winning look.
    bool IsPlayerLeading(std::int64_t mainPlayerId) const {
        return LeadingPlayerId == SCORE_TIE || LeadingPlayerId == mainPlayerId;
    }
};

/// The stars rules and live state of the running match; a match without stars has none.
struct StarsSettings {
    MultiplierSteps MultiplierThresholdData;
    zuviva::StarsData StarsData;

    void UpdateData(zuviva::StarsData data, MultiplierSteps steps) {
        StarsData = data;
        MultiplierThresholdData = std::move(steps);
    }
};

/// What a stars bar draws. The step list is shared with the match's settings and never changed.
struct StarsBarData {
    MultiplierSteps MultiplierThresholdCouples;
    int PointGap = 0;
    int CurrentMultiplier = 0;
    bool IsLeadingInPoints = false;

    /// The points that a full bar stands for: the last drawn threshold plus one more first-sized segment. None when
    /// the steps cannot make a bar (fewer than two, or no width in points); the bar is then drawn empty.
    std::optional<float> FullBarPoints() const;
    /// Where `points` fall along the bar, 0 to 1; 0 when there is no bar.
    float FillRatio(float points) const;
};

} // namespace zuviva
