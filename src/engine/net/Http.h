#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Names and values in order: headers, form fields or a query.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

/// Percent-encodes everything but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);
/// "a=1&b=2" with names and values percent-encoded, for a query or a form body.
std::string EncodeQuery(const HttpFields& fields);

/// A file in a multipart form.
struct HttpFormFile {
    std::string field;
    std::string fileName;
    std::string contentType = "application/octet-stream";
    std::string content;
};

/// What to ask of an "http" or "https" address.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpFields headers;
    std::string body;
    /// Sent in place of `body`: URL-encoded, or as a multipart form when there are `files`.
    HttpFields form;
    std::vector<HttpFormFile> files;

    /// For the whole exchange, on the engine's clock.
    std::chrono::milliseconds timeout = std::chrono::seconds{60};
    std::size_t maxResponseSize = 64 * 1024 * 1024;
    /// Called from the frame loop as the body arrives; `total` is 0 while unknown.
    std::function<void(std::size_t received, std::size_t total)> onProgress;

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string contentType = "application/json");
    static HttpRequest PostForm(std::string url, HttpFields form);
};

/// How a request ended. The body is as it was sent: a compressed one is not unpacked.
struct HttpResponse {
    enum class Result { Success, HttpError, NetworkError, TimedOut, TooLarge };

    Result result = Result::NetworkError;
    /// 0 when no reply came.
    int status = 0;
    HttpFields headers;
    std::string body;
    /// Says what went wrong; empty on success.
    std::string error;

    bool IsSuccess() const { return result == Result::Success; }
    /// Looks the name up without regard to case.
    std::optional<std::string> Header(std::string_view name) const;
};

/// "Success", "HttpError", "NetworkError", "TimedOut" or "TooLarge".
std::string_view ToString(HttpResponse::Result result);

} // namespace engine
