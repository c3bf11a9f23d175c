/*
 * Holds the parts of HTTP that need no connection: percent-encoding of text and field lists,
 * shorthands that fill in a request, and lookups on a response. The functions keep no state, and a
 * form is stored unencoded in the request until it is sent.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace engine {

std::string UrlEncode(std::string_view text) {
    constexpr std::string_view Unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

    std::string encoded;
    for (const char character : text) {
        // Works byte by byte: "é" in UTF-8 is C3 A9 and gives "%C3%A9". The cast keeps such bytes
        // from being formatted as negative numbers.
        if (Unreserved.contains(character))
            encoded += character;
        else
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(character));
    }
    return encoded;
}

std::string EncodeQuery(const HttpFields& fields) {
    std::string query;
    // After the first pair the text holds at least "=", so the emptiness test places "&" correctly
    // even when names and values are empty.
    for (const auto& [name, value] : fields)
        query += fmt::format("{}{}={}", query.empty() ? "" : "&", UrlEncode(name), UrlEncode(value));
    return query;
}

HttpRequest HttpRequest::Get(std::string url) {
    return {.url = std::move(url)};
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    return {.method = "POST",
            .url = std::move(url),
            .headers = {{"Content-Type", std::move(contentType)}},
            .body = std::move(body)};
}

HttpRequest HttpRequest::PostForm(std::string url, HttpFields form) {
    return {.method = "POST", .url = std::move(url), .form = std::move(form)};
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    // Takes unsigned char because std::tolower is undefined for negative values other than EOF.
    const auto sameLetter = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    // The first match wins; later headers of the same name have to be read from `headers`.
    for (const auto& [key, value] : headers) {
        if (std::ranges::equal(key, name, sameLetter))
            return value;
    }
    return std::nullopt;
}

std::string_view ToString(HttpResponse::Result result) {
    switch (result) {
    case HttpResponse::Result::Success:
        return "Success";
    case HttpResponse::Result::HttpError:
        return "HttpError";
    case HttpResponse::Result::NetworkError:
        return "NetworkError";
    case HttpResponse::Result::TimedOut:
        return "TimedOut";
    case HttpResponse::Result::TooLarge:
        break;
    }
    return "TooLarge";
}

} // namespace engine
