#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace zuviva {

/// A prize wheel of twelve coin amounts: it shows the amounts where its location table puts them and turns, a few
/// full turns and then to the segment of the amount it is told to stop on.
class MegaBonusWheelView final : public engine::Component {
public:
    static constexpr int NUM_OF_SEGMENTS = 12;
    static constexpr float FULL_CIRCLE_DEGREES = 360;

    static void Describe(engine::ComponentDescription<MegaBonusWheelView>& description);

    /// Reads "3, 0, 7, ..." into the location table: entry i is the segment that shows value i. A list that is not a
    /// permutation of the twelve segments gives the identity.
    static std::array<int, NUM_OF_SEGMENTS> ParseLocations(std::string_view text);
    /// The first segment, in segment order, that shows `coins`; none when no segment does.
    static std::optional<int> FindSegment(const std::array<float, NUM_OF_SEGMENTS>& amounts, float coins);

    /// Value i goes to the segment at entry i of the location table; missing values leave their segment empty.
    void SetAmounts(const std::vector<float>& values);
    const std::array<float, NUM_OF_SEGMENTS>& CoinsAmount() const { return _amounts; }
    /// The segment of `chosenSegmentCoins`, or none.
    std::optional<int> TargetSegment() const { return FindSegment(_amounts, chosenSegmentCoins); }
    /// Turns to the target segment. Throws std::runtime_error when no segment shows the amount.
    engine::Task<> SpinWheel();

    float chosenSegmentCoins = 0;

private:
    engine::Ref<engine::Node> SegmentLabel(int segment) const;

    engine::Ref<engine::Node> _wheel;
    std::string _locationsOnWheelByIndecies;
    float _spinDuration = 4.0f;
    int _numberOfTurns = 4;
    std::array<float, NUM_OF_SEGMENTS> _amounts{};
};

} // namespace zuviva
