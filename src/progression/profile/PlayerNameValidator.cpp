/*
 * Filters a typed name one code point at a time and refuses it when it reads as a web address.
 * GetValidatedName runs the address test, then the filter, then the test again. An empty result
 * can mean a refused name, an empty one, or one made up wholly of dropped characters.
 */
#include "progression/profile/PlayerNameValidator.h"

#include <regex>

#include <utf8proc.h>

namespace zuviva::PlayerNameValidator {

namespace {

// Kept as the server side knows it, "&amp;" included.
constexpr const char* URL_PATTERN =
    R"(^(http|https|ftp|)\://|[a-zA-Z0-9\-\.]+\.[a-zA-Z](:[a-zA-Z0-9]*)?/?([a-zA-Z0-9\-\._\?\,\'/\\\+&amp;%\$#\=~])*[^\.\,\)\(\s]$)";

// Built on first use and kept, since compiling the pattern for each keystroke would be costly.
const std::regex& URLRegex() {
    static const std::regex regex(URL_PATTERN, std::regex::ECMAScript | std::regex::icase | std::regex::optimize);
    return regex;
}

} // namespace

bool LooksLikeWebAddress(std::string_view text) {
    // Searches rather than matches the whole text, so an address in the middle of a name is found
    // too.
    return std::regex_search(text.begin(), text.end(), URLRegex());
}

std::string GetValidatedName(std::string_view name) {
    if (LooksLikeWebAddress(name))
        return {};
    // Dropping brackets can join an address back together, as in "spam.(com)".
    auto cleaned = GetValidString(name);
    return LooksLikeWebAddress(cleaned) ? std::string() : cleaned;
}

std::string GetValidString(std::string_view text) {
    std::string valid;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t character = 0;
        auto length = utf8proc_iterate(bytes, left, &character);
        // A bad byte is skipped alone and decoding resumes at the next one, so the loop always
        // advances: "A", 0xFF, "B" gives "AB".
        if (length <= 0) {
            ++bytes;
            --left;
            continue;
        }
        // Kept characters are copied as their original bytes, so nothing is re-encoded or
        // normalised.
        if (IsValidCharWithoutEmojies(static_cast<char32_t>(character)) &&
            IsNotSpecialChar(static_cast<char32_t>(character)))
            valid.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        bytes += length;
        left -= length;
    }
    return valid;
}

bool IsNotSpecialChar(char32_t character) {
    switch (character) {
    case U'(':
    case U')':
    case U',':
    case U'/':
    case U'[':
    case U'\\':
    case U']':
    case U'{':
    case U'}':
    case U'<':
    case U'>':
        return false;
    default:
        return true;
    }
}

bool IsValidCharWithoutEmojies(char32_t character) {
    if (character > 0xFFFF)
        return false;
    // The category decides: "^" is a modifier symbol and is dropped, as is a combining accent such
    // as U+0301, while "+" and "€" belong to other symbol categories and stay.
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(character))) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_SK:
    case UTF8PROC_CATEGORY_SO:
        return false;
    default:
        return true;
    }
}

} // namespace zuviva::PlayerNameValidator
