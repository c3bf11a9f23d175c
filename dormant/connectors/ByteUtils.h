#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zuviva {

/// A read position over received bytes.
struct ByteStream {
    std::string data;
    std::size_t position = 0;

    std::size_t Remaining() const { return position < data.size() ? data.size() - position : 0; }
};

/// The byte helpers of the older connectors, whose frames carry a two-byte length, high byte first.
namespace ByteUtils {

/// The text's two-byte characters as bytes, low byte first; characters past the first plane take two.
std::string EncodeToBytes(std::string_view text);
/// The reverse; an odd last byte is dropped and a lone half-character becomes U+FFFD.
std::string GetString(std::string_view bytes);
std::string Combine(std::string_view a, std::string_view b);
/// Clamped to the data.
std::string SubByteArray(std::string_view data, std::size_t start, std::size_t length);
/// The low 16 bits of the byte count, high byte first, then the data.
std::string AddLength(std::string_view data);
/// The first two bytes, high byte first; 0 for data of fewer than three bytes.
std::uint16_t GetLength(std::string_view data);
/// Two bytes from the stream's position, high byte first; 65535, reading nothing, when fewer than three remain.
std::uint16_t ReadLength(ByteStream& stream);

} // namespace ByteUtils
} // namespace zuviva
