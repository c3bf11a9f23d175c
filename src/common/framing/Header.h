#pragma once

#include <cstdint>
#include <span>

namespace zuviva {

/// The length in front of each message on a stream socket. The transport takes its shape from the installed header.
class Header {
public:
    virtual ~Header() = default;

    /// How many bytes the header takes on the wire.
    virtual int Size() const = 0;
    /// The longest message whose length the header can carry.
    virtual std::int64_t MaxLength() const = 0;
    /// Writes the length into the first `Size()` bytes of `header`; a shorter buffer throws std::out_of_range.
    virtual void WriteLength(int messageLength, std::span<std::uint8_t> header) const = 0;
    /// Reads a length that a peer wrote. It may be negative or huge: the caller checks it.
    virtual std::int64_t ReadLength(std::span<const std::uint8_t> header) const = 0;
};

} // namespace zuviva
