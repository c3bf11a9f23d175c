#include "common/text/StringExtensions.h"

#include "common/text/Utf8.h"
#include "engine/time/Time.h"

#include <charconv>
#include <random>
#include <stdexcept>

#include <fmt/format.h>

namespace zuviva::StringExtensions {
namespace {

bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trimmed(std::string_view value) {
    while (!value.empty() && IsAsciiSpace(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && IsAsciiSpace(value.back()))
        value.remove_suffix(1);
    return value;
}

template <typename Integer>
Integer ParseInteger(std::string_view value) {
    std::string_view text = Trimmed(value);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        throw std::invalid_argument(fmt::format("'{}' is not a whole number", value));
    Integer result{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range(fmt::format("'{}' is out of range", value));
    return result;
}

} // namespace

int32_t ToInt(std::string_view value) {
    return ParseInteger<int32_t>(value);
}
int64_t ToLong(std::string_view value) {
    return ParseInteger<int64_t>(value);
}

float ToFloat(std::string_view value) {
    std::string_view text = Trimmed(value);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Groups may stand anywhere in the integer part, never after the point.
    std::string plain;
    bool afterPoint = false;
    for (const char c : text) {
        if (c == '.' || c == 'e' || c == 'E')
            afterPoint = true;
        if (c == ',' && !afterPoint && !plain.empty())
            continue;
        plain.push_back(c);
    }
    if (plain.empty() || plain.find_first_not_of("0123456789.eE+-") != std::string::npos)
        throw std::invalid_argument(fmt::format("'{}' is not a number", value));
    float result = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range(fmt::format("'{}' is out of range", value));
    if (error != std::errc{} || end != plain.data() + plain.size())
        throw std::invalid_argument(fmt::format("'{}' is not a number", value));
    return result;
}

bool ToBool(std::optional<std::string_view> value) {
    if (!value)
        return false;
    std::string lower(Trimmed(*value));
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    throw std::invalid_argument(fmt::format("'{}' is neither True nor False", *value));
}

int32_t ToIntOrDefault(std::optional<std::string_view> value, int32_t defaultValue) {
    try {
        return value ? ToInt(*value) : defaultValue;
    } catch (const std::logic_error&) {
        return defaultValue;
    }
}

float ToFloatOrDefault(std::optional<std::string_view> value, float defaultValue) {
    try {
        return value ? ToFloat(*value) : defaultValue;
    } catch (const std::logic_error&) {
        return defaultValue;
    }
}

bool IsNullOrEmpty(std::optional<std::string_view> value) {
    return !value || value->empty();
}

bool IsEmptyOrWhiteSpace(std::string_view value) {
    for (const char32_t c : Utf8::Decode(value))
        if (!Utf8::IsWhiteSpace(c))
            return false;
    return true;
}

std::vector<std::string> Split(std::string_view value, std::string_view splitter) {
    if (splitter.empty())
        return {std::string(value)};
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = value.find(splitter); at != std::string_view::npos; at = value.find(splitter, from)) {
        parts.emplace_back(value.substr(from, at - from));
        from = at + splitter.size();
    }
    parts.emplace_back(value.substr(from));
    return parts;
}

std::string Slice(std::string_view source, int start, int end) {
    const std::vector<size_t> starts = Utf8::CharacterStarts(source);
    const int length = static_cast<int>(starts.size()) - 1;
    if (end < 0)
        end += length;
    if (start < 0 || start > length || end < start || end > length)
        throw std::out_of_range(fmt::format("cannot slice {} to {} of a text of {} characters", start, end, length));
    return std::string(source.substr(starts[start], starts[end] - starts[start]));
}

std::string Max(std::string_view self, int size) {
    if (size < 0)
        throw std::out_of_range("a negative size");
    const std::vector<size_t> starts = Utf8::CharacterStarts(self);
    return std::string(self.substr(0, starts[std::min<size_t>(size, starts.size() - 1)]));
}

std::string ReverseString(std::string_view s) {
    std::u32string codePoints = Utf8::Decode(s);
    std::reverse(codePoints.begin(), codePoints.end());
    return Utf8::Encode(codePoints);
}

LazySequence<std::string> Divide(std::string value, int maxChunkSize) {
    return LazySequence<std::string>([value = std::move(value), maxChunkSize] {
        if (value.empty() || maxChunkSize < 1)
            throw std::invalid_argument("a text to divide must have characters and the pieces at least one");
        auto starts = std::make_shared<std::vector<size_t>>(Utf8::CharacterStarts(value));
        return LazySequence<std::string>::Pull([value, maxChunkSize, starts, next = size_t{0}]() mutable {
            const size_t count = starts->size() - 1;
            if (next >= count)
                return std::optional<std::string>();
            const size_t last = std::min(next + maxChunkSize, count);
            std::optional<std::string> piece(value.substr((*starts)[next], (*starts)[last] - (*starts)[next]));
            next = last;
            return piece;
        });
    });
}

std::string Random(int length) {
    if (length < 0)
        throw std::out_of_range("a negative length");
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937 generator(static_cast<uint32_t>(engine::Time::UtcMilliseconds()));
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (int i = 0; i < length; ++i)
        text.push_back(alphabet[pick(generator)]);
    return text;
}

} // namespace zuviva::StringExtensions
