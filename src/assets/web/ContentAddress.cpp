/*
 * Joins, marks and trims content addresses purely as text, without checking that they are valid.
 */
#include "assets/web/ContentAddress.h"

#include "engine/time/Time.h"

namespace zuviva {

std::string JoinAddress(std::string_view host, std::string_view path, AddressJoin join) {
    if (join == AddressJoin::Concatenate)
        return std::string(host) + std::string(path);
    // "cdn" with "a.png" gives "cdn/a.png", but with "/a.png" just "/a.png".
    if (host.empty() || path.starts_with('/'))
        return std::string(path);
    if (host.ends_with('/'))
        return std::string(host) + std::string(path);
    return std::string(host) + "/" + std::string(path);
}

std::string WithAntiCacheQuery(std::string address) {
    // Ticks from 0001-01-01 to 1970-01-01.
    constexpr std::int64_t epochTicks = 621355968000000000;
    // Kept between calls: if the clock stands still or steps back, the next value is last + 1, so
    // values keep rising.
    static std::int64_t last = 0;
    const auto local = engine::Time::Local().time_since_epoch().count();
    // Two addresses made within one millisecond still differ.
    last = std::max(last + 1, epochTicks + local * 10000);
    return address + "?c=" + std::to_string(last);
}

std::string_view WithoutQuery(std::string_view address) {
    return address.substr(0, address.find_first_of("?#"));
}

} // namespace zuviva
