#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class Text;
}
} // namespace engine

namespace zuviva {

class GoodsGroupBase;

/// Where the values of a wheel go and how far it turns; plain numbers, so that the rules can be checked alone.
namespace WheelLayout {

inline constexpr int NUM_OF_SEGMENTS = 12;
inline constexpr int FULL_CIRCLE_DEGREES = 360;
/// Value k of an initialising list goes to segment `kLocations[k]`.
inline constexpr std::array<int, NUM_OF_SEGMENTS> kLocations{0, 3, 6, 7, 10, 4, 9, 1, 11, 5, 2, 8};

/// The segment that shows each value of a list; values past the twelfth are dropped.
std::vector<int> SegmentsFor(std::size_t count);
/// The first segment whose value is exactly the target.
std::optional<int> SelectedSegment(const std::vector<float>& values, float target);
/// `degrees` as an angle from 0 up to a whole turn.
float WholeTurnDegrees(float degrees);
/// The angle that brings a segment at `segmentDegrees` to 0 after `spins` whole turns, turning towards negative
/// angles.
float FinalDegrees(float segmentDegrees, int spins);
/// A segment's text: coins in the short form, or the factor as a plain number ("2.5", "3").
std::string SegmentText(float value, bool coinsFormat);
/// The turn of a label on a segment at `segmentDegrees` that keeps it from reading upside down while the wheel is
/// at rest: half a turn more when the two together lean past the vertical.
float UprightLabelDegrees(float segmentDegrees, float labelDegrees);

} // namespace WheelLayout

/// One wedge of a prize wheel: the amount or factor it stands for, its text and optionally its goods.
class MegaBonusWheelSegmentView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MegaBonusWheelSegmentView>& description);

    void SetCoinsAmountTextAndValue(float coinsAmount, bool shouldFormatToCoinsFormat);
    void Initialize(const IMSGoodsList& goods, bool shouldFormatToCoinsFormat);
    void Initialize(float coinsAmount, bool shouldFormatToCoinsFormat) {
        SetCoinsAmountTextAndValue(coinsAmount, shouldFormatToCoinsFormat);
    }
    float CoinsAmount() const { return _coinsAmount; }
    /// The wedge's angle on the wheel, in degrees.
    float Rotation() const;

private:
    engine::Ref<engine::ui::Text> _amountText;
    engine::Ref<GoodsGroupBase> _goods;
    float _coinsAmount = 0;
};

/// The twelve-wedge wheel of the mega bonus, the multiplier wheel and the spin offer. It never draws a result: it is
/// told the amount or factor that was won and turns until the wedge showing it stops at angle 0.
class MegaBonusWheelView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MegaBonusWheelView>& description);

    void Initialize(const std::vector<float>& coinsPerSegment, bool shouldFormatToCoinsFormat);
    void Initialize(const std::vector<std::shared_ptr<IMSGoodsList>>& goodsPerSegment, bool shouldFormatToCoinsFormat);
    void SetAwardedCoinsAmount(float chosenSegmentCoins) { _chosenSegmentCoins = chosenSegmentCoins; }
    float AwardedCoinsAmount() const { return _chosenSegmentCoins; }
    /// Turns to the target. False, with the wheel at 0 and the error reported, when no wedge shows the target.
    engine::Task<bool> SpinWheel();
    engine::Ref<MegaBonusWheelSegmentView> GetSelectedSegment() const;
    std::optional<float> GetFinalDegreesForWheelRotation() const;
    std::vector<engine::Ref<MegaBonusWheelSegmentView>> Segments() const;
    bool HasSegmentFor(float value) const;

    float spinDuration = 3;

protected:
    void OnStart() override;

private:
    std::vector<float> Values() const;

    engine::Ref<engine::Node> _wheel;
    int _numberOfSpins = 2;
    engine::Ease _spinEase = engine::Ease::Linear;
    float _chosenSegmentCoins = 0;
};

} // namespace zuviva
