#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The parts of an address with a host, such as "https://host:8080/path?query".
struct UrlParts {
    /// In lower case.
    std::string scheme;
    std::string host;
    /// The scheme's own port when the address names none; 0 for a scheme without one.
    int port = 0;
    std::string path;
    /// Without its "?"; empty when there is none.
    std::string query;
};

/// The scheme that an address begins with, in lower case, as in "mailto" of "mailto:someone@example.com"; none
/// when the address does not begin with one.
std::optional<std::string> UrlScheme(std::string_view url);

/// An address with a host taken apart; none for text that is not one, or an address without a host ("mailto:").
std::optional<UrlParts> ParseUrl(std::string_view url);

} // namespace engine
