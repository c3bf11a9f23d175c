/*
 * Splits a length into two bytes and joins them again, throwing when the span is too short to hold
 * both.
 */
#include "comms/transport/UShortHeader.h"

#include <stdexcept>

namespace zuviva {

void UShortHeader::WriteLength(int messageLength, std::span<std::uint8_t> header) const {
    if (header.size() < 2)
        throw std::out_of_range("A length header needs two bytes");
    // A length of 300 is 0x012C: the bytes become 0x01 and 0x2C, and reading gives 1 * 256 + 44 =
    // 300.
    header[0] = static_cast<std::uint8_t>(messageLength >> 8);
    header[1] = static_cast<std::uint8_t>(messageLength);
}

std::int64_t UShortHeader::ReadLength(std::span<const std::uint8_t> header) const {
    if (header.size() < 2)
        throw std::out_of_range("A length header needs two bytes");
    return (header[0] << 8) | header[1];
}

} // namespace zuviva
