#pragma once

#include <optional>
#include <string_view>

namespace zuviva {

/// When the process started, in clock ticks since the machine booted, read from a line of the form of
/// `/proc/self/stat`; none when the line is not of that form.
std::optional<long long> ProcessStartTicks(std::string_view stat);

/// The milliseconds since this process started, as the player has waited since the launch: the loading of the
/// program, its libraries and its content included. Falls back to the first call's own time when the system does
/// not tell the start.
double MsSinceProcessStart();

} // namespace zuviva
