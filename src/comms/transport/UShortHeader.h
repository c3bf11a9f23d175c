#pragma once

#include "common/framing/Header.h"

namespace zuviva {

/// The game server's two-byte length: unsigned, most significant byte first, so at most 65535 bytes a frame.
class UShortHeader final : public Header {
public:
    int Size() const override { return 2; }
    std::int64_t MaxLength() const override { return 0xFFFF; }
    /// Keeps the low 16 bits: the sender refuses longer messages first.
    void WriteLength(int messageLength, std::span<std::uint8_t> header) const override;
    std::int64_t ReadLength(std::span<const std::uint8_t> header) const override;
};

} // namespace zuviva
