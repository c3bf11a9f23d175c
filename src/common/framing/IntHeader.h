#pragma once

#include "common/framing/Header.h"

namespace zuviva {

/// A four-byte length: a signed 32-bit integer, most significant byte first.
class IntHeader final : public Header {
public:
    int Size() const override { return 4; }
    std::int64_t MaxLength() const override { return 0x7FFFFFFF; }
    void WriteLength(int messageLength, std::span<std::uint8_t> header) const override;
    std::int64_t ReadLength(std::span<const std::uint8_t> header) const override;
};

} // namespace zuviva
