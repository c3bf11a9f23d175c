#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/framing/Header.h"

namespace zuviva {

/// A length that no frame may have. There is no way to find the next frame after one, so the stream must end.
class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Cuts a byte stream into length-prefixed frames, however the bytes were split or joined on the way.
class FrameReader {
public:
    FrameReader(const Header& header, std::int64_t maxMessageSize) : _header(header), _maxMessageSize(maxMessageSize) {}

    void Append(std::string_view bytes) { _buffer.append(bytes); }
    /// The next whole frame's payload, or nothing until more bytes arrive. Throws `FrameError` for a negative
    /// length or one above the largest message.
    std::optional<std::string> Next();

private:
    const Header& _header;
    std::int64_t _maxMessageSize;
    std::string _buffer;
    std::size_t _start = 0;
};

/// Appends the header and the message, as one frame, to a packet that may already hold others.
void AppendFrame(std::string& packet, std::string_view message, const Header& header);

} // namespace zuviva
