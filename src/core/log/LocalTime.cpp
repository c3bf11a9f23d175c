#include "core/log/LocalTime.h"

#include "engine/time/Time.h"

namespace zuviva {

std::tm LocalTimeNow() {
    // The local reading is already shifted, so breaking it down as UTC gives the local fields.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(engine::Time::Local()).time_since_epoch().count();
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm broken{};
    gmtime_r(&time, &broken);
    return broken;
}

} // namespace zuviva
