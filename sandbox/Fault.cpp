/*
 * Turns a typed fault into a `FaultRule`, or into a sentence saying what is wrong with it. The
 * text form is split at its colons and handed to the word form, so both obey the same checks. The
 * words are read from left to right, and a kind that takes no delay leaves its third word to be
 * read as TIMES.
 */
#include "sandbox/Fault.h"

#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

namespace sandbox {
namespace {

std::optional<Fault::Kind> KindNamed(std::string_view name) {
    if (name == "delay")
        return Fault::Kind::Delay;
    if (name == "refuse")
        return Fault::Kind::Refuse;
    if (name == "garble")
        return Fault::Kind::Garble;
    if (name == "cut")
        return Fault::Kind::Cut;
    return std::nullopt;
}

template <typename Number>
std::optional<Number> Whole(std::string_view text) {
    // `from_chars` skips no spaces and takes no plus sign, and a number too big for the type comes
    // back as an error. The end must also be the end of the text, so "20x" is refused rather than
    // read as 20.
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// Seconds by default, milliseconds with "ms"; an "s" suffix is allowed for clarity.
std::optional<std::chrono::milliseconds> Delay(std::string_view text) {
    // Tested before the plain "s", because "500ms" ends with that too and would be left as "500m",
    // which is no number.
    if (text.ends_with("ms")) {
        const auto millis = Whole<std::int64_t>(text.substr(0, text.size() - 2));
        if (!millis || *millis < 0)
            return std::nullopt;
        return std::chrono::milliseconds{*millis};
    }
    if (text.ends_with('s'))
        text.remove_suffix(1);
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // `from_chars` also reads "inf" and "nan", and a NaN would pass both range checks, hence the
    // test for a finite value.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds < 0 || seconds > 86'400)
        return std::nullopt;
    // Rounded to the nearest millisecond, so 0.5 becomes 500.
    return std::chrono::milliseconds{std::llround(seconds * 1000)};
}

} // namespace

std::expected<FaultRule, std::string> ParseFault(const std::vector<std::string>& words) {
    if (words.size() < 2 || words[0].empty())
        return std::unexpected(fmt::format("a fault is {}", FAULT_GRAMMAR));
    const auto kind = KindNamed(words[1]);
    if (!kind)
        return std::unexpected(fmt::format("a fault's kind is delay, refuse, garble or cut, not \"{}\"", words[1]));
    // `times` keeps its default of -1 here, so a rule without TIMES touches all replies.
    FaultRule rule{.key = words[0], .fault = {.kind = *kind}};
    std::size_t next = 2;
    if (*kind == Fault::Kind::Delay) {
        // For "purchase:delay:20:1" the word "20" becomes 20000 ms and `next` moves on to "1". For
        // "purchase:refuse:2" this block is skipped and "2" is the count.
        const auto delay = next < words.size() ? Delay(words[next]) : std::nullopt;
        if (!delay)
            return std::unexpected(fmt::format("a delay needs its length: {}", FAULT_DELAY_UNIT));
        rule.fault.delay = *delay;
        ++next;
    }
    if (next < words.size()) {
        const auto times = Whole<int>(words[next]);
        // Zero and negative counts are refused: touching all replies is asked for by leaving TIMES
        // out.
        if (!times || *times < 1)
            return std::unexpected(fmt::format("TIMES is a count of replies, not \"{}\"", words[next]));
        rule.fault.times = *times;
        ++next;
    }
    if (next < words.size())
        return std::unexpected(fmt::format("a fault is {}, with nothing after TIMES", FAULT_GRAMMAR));
    return rule;
}

std::expected<FaultRule, std::string> ParseFault(std::string_view text) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const auto end = text.find(':', start);
        // In the last round `end` is `npos`, and `substr` cuts the huge length down to what
        // remains. Empty parts are kept, so a trailing colon is reported as a bad number rather
        // than ignored.
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return ParseFault(parts);
}

} // namespace sandbox
