/*
 * Makes a 16-byte MD5 digest of a text and prints it as lowercase hex.
 */
#include "assets/bundles/Hash128.h"

#include <openssl/evp.h>

#include <fmt/format.h>

namespace zuviva {

Hash128 Hash128::Compute(std::string_view text) {
    Hash128 hash;
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), hash.bytes.data(), &size, EVP_md5(), nullptr);
    return hash;
}

std::string Hash128::ToString() const {
    std::string hex;
    // Padding writes byte 10 as "0a", keeping the length fixed.
    for (auto byte : bytes)
        hex += fmt::format("{:02x}", byte);
    return hex;
}

} // namespace zuviva
