#pragma once

#include "ims/model/IMSInteractionZone.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zuviva {

/// The figures that a bundle banner writes into its content, from the zone's first content item. A figure whose key
/// the item lacks stays unset, and its element keeps what the content has.
struct BannerContent {
    /// "CoinsText": the coins with thousands separators.
    std::optional<std::string> coins;
    /// "PriceText": "$" and the price as the server wrote it.
    std::optional<std::string> price;
    /// "CoinsMoreText": the extra share with "%".
    std::optional<std::string> coinsMore;

    static BannerContent FromZone(const IMSInteractionZone& zone);
};

/// The time left on a banner as HH:MM:SS, counting all the hours: 25 hours read "25:00:00". Never negative.
std::string GetStringTimeFromTimeDiff(double seconds);

/// The whole seconds left before the zone's view limit expires; none when it has no expiry.
std::optional<std::int64_t> BannerSecondsLeft(const IMSInteractionZone& zone, std::int64_t nowUnixSeconds);

} // namespace zuviva
