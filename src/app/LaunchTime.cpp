/*
 * Works out how long the process has been alive by subtracting its start tick from the current
 * time since boot. The parser looks only at the text it is given, and the timing function hands it
 * the process's own stat line. If the line, the tick rate or the clock cannot be had, the answer
 * comes from a steady clock anchored at the first call.
 */
#include "app/LaunchTime.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace zuviva {

std::optional<long long> ProcessStartTicks(std::string_view stat) {
    // The program's name comes second, in parentheses, and may itself hold spaces and parentheses: the fields
    // after it start after the last ')'. The start time is the 22nd field, the 20th after the name.
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = stat.substr(nameEnd + 1);
    // Each round skips spaces and drops one field; the first one after the name counts as field 3.
    for (int field = 3; field <= 22; ++field) {
        const auto start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(start);
        const auto end = std::min(rest.find(' '), rest.size());
        if (field == 22) {
            long long ticks = 0;
            const auto [next, error] = std::from_chars(rest.data(), rest.data() + end, ticks);
            // A partly numeric field such as "12x" is refused, because the number must end exactly
            // where the field does.
            if (error != std::errc{} || next != rest.data() + end || ticks < 0)
                return std::nullopt;
            return ticks;
        }
        rest.remove_prefix(end);
    }
    return std::nullopt;
}

double MsSinceProcessStart() {
    static const auto firstCall = std::chrono::steady_clock::now();
    std::ifstream file("/proc/self/stat");
    const std::string stat{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const auto ticks = ProcessStartTicks(stat);
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec sinceBoot{};
    if (ticks && perSecond > 0 && clock_gettime(CLOCK_BOOTTIME, &sinceBoot) == 0) {
        // With 7.25 s since boot and a start at 500 ticks of 100 per second, this gives 7250 -
        // 5000 = 2250 ms.
        const double nowMs = static_cast<double>(sinceBoot.tv_sec) * 1e3 + static_cast<double>(sinceBoot.tv_nsec) / 1e6;
        return nowMs - static_cast<double>(*ticks) * 1e3 / static_cast<double>(perSecond);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstCall).count();
}

} // namespace zuviva
