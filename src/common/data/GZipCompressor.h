#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zuviva {

/// Compressed data could not be read: not Base64, not GZip, damaged, or a bad length field.
class CompressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Texts as Base64 of one GZip member of their UTF-8 bytes, as the servers exchange them.
namespace GZipCompressor {

/// The most that any compressed data inflates to: a reply of a few kilobytes could otherwise ask for a thousand times
/// its size. Inflating past it throws CompressionError.
inline constexpr std::size_t MAX_INFLATED_BYTES = std::size_t{32} << 20;

std::string CompressString(std::string_view data);
/// The text inside; any input that is not such data, an absent one included, comes back unchanged.
std::optional<std::string> DecompressString(std::optional<std::string_view> compressedData);
/// Reads one GZip member to its end as UTF-8; a byte-order mark is dropped and invalid bytes become U+FFFD. Throws
/// CompressionError.
std::string DecompressBytes(std::span<const uint8_t> compressedData);
bool IsGZipCompressedData(std::span<const uint8_t> data);

/// Puts the text's UTF-8 length, 32-bit little-endian, before the compressed bytes.
std::string CompressStringWithLen(std::string_view text);
/// At most the declared number of bytes. Throws CompressionError, also for a negative or missing length field.
std::string DecompressStringWithLen(std::string_view compressedText);

std::string ToBase64(std::span<const uint8_t> bytes);
/// Throws CompressionError for text that is not Base64.
std::string FromBase64(std::string_view text);

} // namespace GZipCompressor
} // namespace zuviva
