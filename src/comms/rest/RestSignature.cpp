/*
 * Signs request text with a key and a time stamp; `Sign` takes the current stamp and passes it to
 * `CreateSignature`.
 */
#include "comms/rest/RestSignature.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>

#include "common/data/GZipCompressor.h"
#include "common/time/DateUtils.h"

namespace zuviva::RestSignature {

std::string CreateSignature(std::string_view requestJson, std::string_view key, std::int64_t timeStamp) {
    std::string signedText;
    // A 64-bit stamp takes at most 20 characters in decimal, sign included.
    signedText.reserve(requestJson.size() + key.size() + 20);
    signedText.append(requestJson).append(key).append(std::to_string(timeStamp));
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> hash{};
    unsigned int length = 0;
    if (EVP_Digest(signedText.data(), signedText.size(), hash.data(), &length, EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("SHA-1 is not available");
    // Only the bytes written are encoded: SHA-1 gives 20, which make 28 Base64 characters.
    return GZipCompressor::ToBase64(std::span<const std::uint8_t>(hash.data(), length));
}

MessageSignatureData Sign(std::string_view requestJson, std::string_view key) {
    // Read once, so the stamp returned is the one that was hashed.
    const auto utp = DateUtils::JavaTimestamp();
    return {utp, CreateSignature(requestJson, key, utp)};
}

} // namespace zuviva::RestSignature
