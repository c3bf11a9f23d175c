/*
 * Places values on the wheel's segments and turns the wheel until the awarded one stands at angle
 * 0. Initialize spreads the values through the fixed table kLocations, and each segment keeps its
 * own number. SpinWheel finds the target by comparing those numbers, not by index, so the awarded
 * amount must be set beforehand and equal one of them. The angle arithmetic is in the free
 * functions of WheelLayout.
 */
#include "economy/bonus/MegaBonusWheelView.h"

#include "common/format/Currency.h"
#include "core/log/AppLog.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace zuviva {

namespace WheelLayout {

// The value at position k belongs to segment kLocations[k]. Values beyond the end of the table get
// no place and are dropped.
std::vector<int> SegmentsFor(std::size_t count) {
    std::vector<int> segments;
    for (std::size_t k = 0; k < count && k < kLocations.size(); ++k)
        segments.push_back(kLocations[k]);
    return segments;
}

// Compares floats exactly, so the target must be the very number given to a segment. Of equal
// values the first wins: 5 in {2, 5, 10, 5} gives 1.
std::optional<int> SelectedSegment(const std::vector<float>& values, float target) {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == target)
            return static_cast<int>(i);
    return std::nullopt;
}

float WholeTurnDegrees(float degrees) {
    // The second step lifts negative angles: -90 becomes 270, and 750 becomes 30.
    const float turned = std::fmod(std::fmod(degrees, 360.0F) + 360.0F, 360.0F);
    // A hair below a whole turn is the segment at 0, not one that takes a whole turn more.
    return turned > 360.0F - 1e-3F ? 0.0F : turned;
}

// The minus sign turns the wheel back by the segment's own angle, which brings that segment to 0.
// For a segment at 90 and 5 spins the result is -(90 + 1800) = -1890.
float FinalDegrees(float segmentDegrees, int spins) {
    return -(segmentDegrees + static_cast<float>(spins * FULL_CIRCLE_DEGREES));
}

std::string SegmentText(float value, bool coinsFormat) {
    if (coinsFormat)
        return Currency::Format(static_cast<double>(static_cast<std::int64_t>(value)), "", CurrencyFormat::SHORT);
    return fmt::format("{}", value);
}

// Turns a label by half a circle when it would read upside down. At segment angle 150 a label at 0
// becomes 180; the total is then 330, so calling this again with the new angle changes nothing.
float UprightLabelDegrees(float segmentDegrees, float labelDegrees) {
    const float total = WholeTurnDegrees(segmentDegrees + labelDegrees);
    // A little slack, so that a label standing upright on a vertical reading line is not flipped by rounding.
    constexpr float kSlack = 0.5F;
    if (total > 90 + kSlack && total < 270 - kSlack)
        return std::fmod(labelDegrees + 180.0F, 360.0F);
    return labelDegrees;
}

} // namespace WheelLayout

void MegaBonusWheelSegmentView::Describe(engine::ComponentDescription<MegaBonusWheelSegmentView>& description) {
    description.Required("_amountText", &MegaBonusWheelSegmentView::_amountText)
        .Field("_goods", &MegaBonusWheelSegmentView::_goods);
}

void MegaBonusWheelSegmentView::SetCoinsAmountTextAndValue(float coinsAmount, bool shouldFormatToCoinsFormat) {
    _coinsAmount = coinsAmount;
    _amountText->SetText(WheelLayout::SegmentText(coinsAmount, shouldFormatToCoinsFormat));
    auto label = _amountText->GetNode();
    // Only z is changed; x and y are written back as they were read.
    auto angles = label->LocalEulerAngles();
    angles.z = WheelLayout::UprightLabelDegrees(Rotation(), angles.z);
    label->SetLocalEulerAngles(angles);
}

void MegaBonusWheelSegmentView::Initialize(const IMSGoodsList& goods, bool shouldFormatToCoinsFormat) {
    // The goods view is optional, and it gets its own copy of the list.
    if (_goods)
        _goods->Init(std::make_shared<IMSGoodsList>(goods), CurrencyFormat::LONG);
    SetCoinsAmountTextAndValue(static_cast<float>(goods.CoinsValue()), shouldFormatToCoinsFormat);
}

float MegaBonusWheelSegmentView::Rotation() const {
    // Read back from the node's rotation, a segment past half a turn comes out negative; its place on the wheel is
    // the angle from 0 up to a whole turn, so that each spin makes its whole turns and then that angle.
    return WheelLayout::WholeTurnDegrees(GetNode()->LocalEulerAngles().z);
}

void MegaBonusWheelView::Describe(engine::ComponentDescription<MegaBonusWheelView>& description) {
    description.Required("_wheel", &MegaBonusWheelView::_wheel)
        .Field("_spinDuration", &MegaBonusWheelView::spinDuration)
        .Field("_numberOfSpins", &MegaBonusWheelView::_numberOfSpins)
        .Field("_spinEase", &MegaBonusWheelView::_spinEase);
}

// A wrong number of segments is only reported; Initialize skips places that the wheel does not
// have.
void MegaBonusWheelView::OnStart() {
    if (Segments().size() != WheelLayout::NUM_OF_SEGMENTS)
        AppLog::ReportError(
            fmt::format("MegaBonusWheelView has {} segments, not {}", Segments().size(), WheelLayout::NUM_OF_SEGMENTS));
}

// Looked up afresh on each call. The order of the child nodes gives the indexes that kLocations
// refers to, so moving the nodes around moves the values on the wheel.
std::vector<engine::Ref<MegaBonusWheelSegmentView>> MegaBonusWheelView::Segments() const {
    return _wheel->GetComponentsInChildren<MegaBonusWheelSegmentView>(true);
}

std::vector<float> MegaBonusWheelView::Values() const {
    std::vector<float> values;
    for (const auto& segment : Segments())
        values.push_back(segment->CoinsAmount());
    return values;
}

void MegaBonusWheelView::Initialize(const std::vector<float>& coinsPerSegment, bool shouldFormatToCoinsFormat) {
    const auto segments = Segments();
    const auto places = WheelLayout::SegmentsFor(coinsPerSegment.size());
    for (std::size_t k = 0; k < places.size(); ++k)
        if (static_cast<std::size_t>(places[k]) < segments.size())
            segments[static_cast<std::size_t>(places[k])]->SetCoinsAmountTextAndValue(coinsPerSegment[k],
                                                                                      shouldFormatToCoinsFormat);
}

// A null entry is skipped, and its segment keeps what it showed before.
void MegaBonusWheelView::Initialize(const std::vector<std::shared_ptr<IMSGoodsList>>& goodsPerSegment,
                                    bool shouldFormatToCoinsFormat) {
    const auto segments = Segments();
    const auto places = WheelLayout::SegmentsFor(goodsPerSegment.size());
    for (std::size_t k = 0; k < places.size(); ++k)
        if (static_cast<std::size_t>(places[k]) < segments.size() && goodsPerSegment[k])
            segments[static_cast<std::size_t>(places[k])]->Initialize(*goodsPerSegment[k], shouldFormatToCoinsFormat);
}

// Uses the same exact comparison as the spin, so it tells beforehand whether SpinWheel would find
// a segment.
bool MegaBonusWheelView::HasSegmentFor(float value) const {
    return WheelLayout::SelectedSegment(Values(), value).has_value();
}

engine::Ref<MegaBonusWheelSegmentView> MegaBonusWheelView::GetSelectedSegment() const {
    const auto index = WheelLayout::SelectedSegment(Values(), _chosenSegmentCoins);
    if (!index)
        return {};
    return Segments()[static_cast<std::size_t>(*index)];
}

std::optional<float> MegaBonusWheelView::GetFinalDegreesForWheelRotation() const {
    auto segment = GetSelectedSegment();
    if (!segment)
        return std::nullopt;
    return WheelLayout::FinalDegrees(segment->Rotation(), _numberOfSpins);
}

engine::Task<bool> MegaBonusWheelView::SpinWheel() {
    // The final angle is counted from 0, so what an earlier spin left is cleared first; otherwise
    // the wheel would not make its full number of turns.
    _wheel->SetLocalEulerAngles({0, 0, 0});
    const auto degrees = GetFinalDegreesForWheelRotation();
    // With no matching segment the wheel stays at 0 and the caller gets false without waiting for
    // a turn.
    if (!degrees) {
        AppLog::ReportError(fmt::format("MegaBonusWheelView: no segment shows {}", _chosenSegmentCoins));
        co_return false;
    }
    // Beyond360 keeps the whole turns: a target of -1890 is not shortened to -90.
    co_await engine::Tweens::Rotate(_wheel, {0, 0, *degrees}, engine::Seconds(spinDuration),
                                    engine::RotateMode::Beyond360)
        .SetEase(_spinEase);
    co_return true;
}

} // namespace zuviva
