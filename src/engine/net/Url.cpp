/*
 * Checks an address's scheme by hand and leaves the rest of the parsing to libcurl's URL API.
 * `ParseUrl` first asks `UrlScheme` for a well-formed scheme, then lets the parser split the text
 * and accepts the result only if both agree on the scheme and there is a host.
 */
#include "engine/net/Url.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <curl/curl.h>

namespace engine {
namespace {

// Deleter that frees the parser handle on every way out of `ParseUrl`, early returns included.
struct UrlHandle {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Taking each character as `unsigned char` matters: `std::tolower` is undefined for the
    // negative values that bytes above 0x7F can have as plain `char`.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Copies one part out and releases libcurl's own string, which the caller of `curl_url_get` must
// free. A part that the address lacks comes back as none.
std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || !value)
        return std::nullopt;
    std::string text(value);
    curl_free(value);
    return text;
}

} // namespace

std::optional<std::string> UrlScheme(std::string_view url) {
    // A letter, then letters, digits, "+", "-" or ".", up to the first colon.
    const auto colon = url.find(':');
    // A leading colon would leave an empty scheme, on which `front()` below is undefined.
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    const auto scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme.front())))
        return std::nullopt;
    if (!std::ranges::all_of(scheme,
                             [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return std::nullopt;
    return Lower(scheme);
}

std::optional<UrlParts> ParseUrl(std::string_view url) {
    // The parser is lenient about what comes before "://"; the address must name its scheme properly.
    const auto named = UrlScheme(url);
    std::unique_ptr<CURLU, UrlHandle> handle(curl_url());
    if (!named || !handle)
        return std::nullopt;
    const std::string text(url);
    // Addresses from messages may hold blanks, which the servers take as they stand.
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE) !=
        CURLUE_OK)
        return std::nullopt;
    auto scheme = Part(handle.get(), CURLUPART_SCHEME);
    auto host = Part(handle.get(), CURLUPART_HOST);
    if (!scheme || Lower(*scheme) != *named || !host || host->empty())
        return std::nullopt;
    UrlParts parts{.scheme = *named, .host = std::move(*host)};
    if (auto port = Part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT))
        parts.port = std::stoi(*port);
    parts.path = Part(handle.get(), CURLUPART_PATH).value_or("");
    parts.query = Part(handle.get(), CURLUPART_QUERY).value_or("");
    return parts;
}

} // namespace engine
