/*
 * Turns content text into numbers, booleans and colours for the `FieldCodec` specialisations,
 * throwing `BindError` with the offending text when it does not fit. The numeric parsers share
 * `ParseWhole`, which ignores spaces around the value but demands that everything between them is
 * used. Booleans and colours are taken exactly as written, without trimming.
 */
#include "engine/scene/FieldCodec.h"

#include "engine/scene/Node.h"

#include <charconv>

#include <fmt/format.h>

namespace engine::detail {
namespace {

/// Content may pad values with spaces, as in "228  352 ".
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

template <typename T>
T ParseWhole(std::string_view text, std::string_view what) {
    auto trimmed = Trim(text);
    T value = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // `from_chars` stops quietly at the first character it cannot use, so the end must be checked
    // too: "12.5" read as a whole number stops at the dot and is refused.
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size())
        throw BindError(fmt::format("'{}' is not {}", text, what));
    return value;
}

} // namespace

float ParseNumber(std::string_view text) {
    return ParseWhole<float>(text, "a number");
}

long ParseInteger(std::string_view text) {
    return ParseWhole<long>(text, "a whole number");
}

bool ParseBool(std::string_view text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    throw BindError("'" + std::string(text) + "' is neither true nor false");
}

std::vector<float> ParseNumbers(std::string_view text, std::size_t count) {
    std::vector<float> numbers;
    std::string_view rest = Trim(text);
    while (!rest.empty()) {
        auto space = rest.find(' ');
        numbers.push_back(ParseNumber(rest.substr(0, space)));
        // Trimming the rest swallows repeated spaces: "228  352" yields "228", then "352", with no
        // empty item between them.
        rest = space == std::string_view::npos ? std::string_view() : Trim(rest.substr(space));
    }
    if (numbers.size() != count)
        throw BindError(fmt::format("'{}' is not {} numbers", text, count));
    return numbers;
}

Color ParseColor(std::string_view text) {
    // Reads two characters at `at` without checking the length, so the size tests below must come
    // before the first call. "#ff8000" gives 1, 128/255 (about 0.5) and 0, with alpha 1.
    auto channel = [&](std::size_t at) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
        if (error != std::errc() || end != text.data() + at + 2)
            throw BindError("'" + std::string(text) + "' is not a colour like #rrggbb");
        return static_cast<float>(value) / 255.0f;
    };
    if (text.size() != 7 && text.size() != 9)
        throw BindError("'" + std::string(text) + "' is not a colour like #rrggbb");
    if (text.front() != '#')
        throw BindError("'" + std::string(text) + "' is not a colour like #rrggbb");
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

// Looks at this node alone; null when nothing matches, which the codec for `Ref` turns into a
// `BindError`.
std::shared_ptr<Object> ComponentOf(Node& node, const std::function<bool(const Object&)>& matches) {
    return node.FirstComponent(Node::Search::Self, true,
                               [&](const Component& component) { return matches(component); });
}

} // namespace engine::detail
