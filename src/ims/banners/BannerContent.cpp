/*
 * Turns a zone's first content item and its expiry into the texts and seconds that banners show.
 */
#include "ims/banners/BannerContent.h"

#include <cmath>

#include <fmt/format.h>

#include "common/format/FormatUtils.h"

namespace zuviva {

namespace {

// A string gives its own text, since `Dump` would put JSON quotes around it.
std::string NumberText(const engine::Json& value) {
    return value.IsString() ? value.AsString() : value.Dump();
}

} // namespace

BannerContent BannerContent::FromZone(const IMSInteractionZone& zone) {
    BannerContent texts;
    if (zone.dynamicContent.content.empty())
        return texts;
    const engine::Json& item = zone.dynamicContent.content.front();
    if (item.Has("gds"))
        texts.coins = FormatUtils::FormatBalance(item["gds"].AsLong());
    if (item.Has("cot"))
        texts.price = "$" + NumberText(item["cot"]);
    if (item.Has("pMe"))
        texts.coinsMore = NumberText(item["pMe"]) + "%";
    return texts;
}

std::string GetStringTimeFromTimeDiff(double seconds) {
    // Rounds down and stops at zero: 3725.9 becomes 3725 and reads "01:02:05".
    const auto total = static_cast<std::int64_t>(std::max(0.0, std::floor(seconds)));
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

std::optional<std::int64_t> BannerSecondsLeft(const IMSInteractionZone& zone, std::int64_t nowUnixSeconds) {
    // An expiry below 1 counts as none; one already past gives a negative result.
    if (!zone.viewLimit || zone.viewLimit->expires < 1)
        return std::nullopt;
    return zone.viewLimit->expires - nowUnixSeconds;
}

} // namespace zuviva
