#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zuviva {

/// The stamp and digest that one signed REST request carries; `utp` is 0 and `digest` absent when unsigned.
struct MessageSignatureData {
    std::int64_t utp = 0;
    std::optional<std::string> digest;
};

/// The signature of REST requests, which the server checks with the same key.
namespace RestSignature {

/// Base64 of the SHA-1 of the body text, then the key, then the stamp in decimal, with nothing between.
std::string CreateSignature(std::string_view requestJson, std::string_view key, std::int64_t timeStamp);
/// A fresh stamp (UTC milliseconds) and its digest.
MessageSignatureData Sign(std::string_view requestJson, std::string_view key);

} // namespace RestSignature
} // namespace zuviva
