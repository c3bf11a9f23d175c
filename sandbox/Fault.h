#pragma once

#include <chrono>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

/// What a test can do to the replies of one code (or of "*", every code), and to HTTP paths and REST commands.
struct Fault {
    enum class Kind {
        /// Held back for `delay` on the sandbox's clock.
        Delay,
        /// Never sent; an HTTP request gets 503.
        Refuse,
        /// Sent with its text scrambled.
        Garble,
        /// Half of the frame is sent, then the connection is closed.
        Cut,
    };
    Kind kind = Kind::Refuse;
    std::chrono::milliseconds delay{0};
    /// How many replies it touches; negative for all.
    int times = -1;
};

/// A fault as people type it, on the command line and at the console alike.
struct FaultRule {
    std::string key;
    Fault fault;
};

/// The grammar that `ParseFault` reads, for help texts: KEY, KIND, a delay only for "delay", then TIMES.
inline constexpr std::string_view FAULT_GRAMMAR = "KEY:KIND[:DELAY][:TIMES]";
/// What a delay's number means.
inline constexpr std::string_view FAULT_DELAY_UNIT =
    "DELAY is in seconds (fractions allowed, such as 0.5), or in milliseconds with the suffix ms (such as 500ms)";

/// Reads "KEY:KIND[:DELAY][:TIMES]", such as "purchase:delay:20:1", "B2:delay:1500ms" or "purchase:refuse:2". KIND is
/// delay, refuse, garble or cut; only delay takes a DELAY, and it must; TIMES counts the replies it touches (all when
/// left out). The error says what is wrong.
std::expected<FaultRule, std::string> ParseFault(std::string_view text);
/// The same from words already split, as the console reads them: KEY, KIND, then the numbers.
std::expected<FaultRule, std::string> ParseFault(const std::vector<std::string>& words);

} // namespace sandbox
