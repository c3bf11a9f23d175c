#include "common/framing/IntHeader.h"

#include <stdexcept>

namespace zuviva {

void IntHeader::WriteLength(int messageLength, std::span<std::uint8_t> header) const {
    if (header.size() < 4)
        throw std::out_of_range("A length header needs four bytes");
    const auto length = static_cast<std::uint32_t>(messageLength);
    for (int i = 0; i < 4; ++i)
        header[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * (3 - i)));
}

std::int64_t IntHeader::ReadLength(std::span<const std::uint8_t> header) const {
    if (header.size() < 4)
        throw std::out_of_range("A length header needs four bytes");
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length = (length << 8) | header[static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(length);
}

} // namespace zuviva
