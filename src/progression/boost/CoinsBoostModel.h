#pragma once

#include <cstdint>
#include <string_view>

namespace zuviva {

struct IMSInteractionZone;

/// The end-game coins boost's settings: where its zone lies, its shortest countdown, the picker's sweep and the
/// cash back's highlight times, and the countdown of the next offer.
class CoinsBoostModel {
public:
    static constexpr std::string_view END_GAME_RV_SCALE_IMS_LOCATION = "RV1";
    int DefaultTimer = 5;
    /// Seconds of one picker sweep; 0 lets the view use its own.
    float PickerSpeed = 0;
    /// Seconds each cash-back prize stays lit; 0 lets the view use its own.
    float HighlightTimeForEachPrize = 0;
    /// The countdown of the next offer, in seconds.
    int Timer = 0;

    /// Sets the countdown from the zone's expiry, never below `DefaultTimer`; without a zone it stays.
    void SetTimerByiZone(const IMSInteractionZone* zone, std::int32_t now);
    /// The countdown an offer opens with: a countdown of 0 would never end, so it takes the default.
    int OfferTime() const { return Timer > 0 ? Timer : DefaultTimer; }
};

} // namespace zuviva
