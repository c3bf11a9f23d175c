#pragma once

#include <stdexcept>

#include "common/framing/Header.h"

namespace zuviva {

/// A length of `Bytes` bytes, most significant byte first.
template <int Bytes, bool Signed>
class BigEndianHeader final : public Header {
public:
    int Size() const override { return Bytes; }
    std::int64_t MaxLength() const override { return (std::int64_t{1} << (8 * Bytes - (Signed ? 1 : 0))) - 1; }

    /// Keeps the low `Bytes` bytes of the length; senders refuse longer messages first.
    void WriteLength(int messageLength, std::span<std::uint8_t> header) const override {
        Check(header.size());
        const auto length = static_cast<std::uint32_t>(messageLength);
        for (int i = 0; i < Bytes; ++i)
            header[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * (Bytes - 1 - i)));
    }

    std::int64_t ReadLength(std::span<const std::uint8_t> header) const override {
        Check(header.size());
        std::uint32_t length = 0;
        for (int i = 0; i < Bytes; ++i)
            length = (length << 8) | header[static_cast<std::size_t>(i)];
        if constexpr (Signed && Bytes == 4)
            return static_cast<std::int32_t>(length);
        return length;
    }

private:
    static void Check(std::size_t size) {
        if (size < static_cast<std::size_t>(Bytes))
            throw std::out_of_range("A length header is longer than its buffer");
    }
};

/// The game server's two-byte length: at most 65535 bytes a frame.
using UShortHeader = BigEndianHeader<2, false>;
/// A four-byte signed length.
using IntHeader = BigEndianHeader<4, true>;

} // namespace zuviva
