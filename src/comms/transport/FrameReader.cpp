/*
 * Received bytes gather in one buffer behind a read offset, and each call of `Next` cuts at most
 * one frame from there, so a caller repeats it until it gives nothing.
 */
#include "comms/transport/FrameReader.h"

#include <array>

#include <fmt/format.h>

namespace zuviva {

std::optional<std::string> FrameReader::Next() {
    const auto headerSize = static_cast<std::size_t>(_header.Size());
    if (_buffer.size() - _start < headerSize)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(_buffer.data() + _start);
    const std::int64_t length = _header.ReadLength({bytes, headerSize});
    // Checked before the casts to an unsigned size below, where a negative length would turn into
    // a huge one.
    if (length < 0 || length > _maxMessageSize)
        throw FrameError(
            fmt::format("ReadMessageBlocking: possible allocation attack with a header of: {} bytes.", length));
    if (_buffer.size() - _start - headerSize < static_cast<std::size_t>(length))
        return std::nullopt;
    std::string payload = _buffer.substr(_start + headerSize, static_cast<std::size_t>(length));
    // With a two-byte header and a five-byte payload at offset 0 the offset moves to 7; bytes
    // after that belong to the next frame and stay.
    _start += headerSize + static_cast<std::size_t>(length);
    // Dropping the consumed front now and then keeps reading linear without copying after every frame.
    if (_start == _buffer.size() || _start > 65536) {
        _buffer.erase(0, _start);
        _start = 0;
    }
    return payload;
}

void AppendFrame(std::string& packet, std::string_view message, const Header& header) {
    // Room for a header of up to eight bytes; just the first `Size()` of them go into the packet.
    std::array<std::uint8_t, 8> length{};
    header.WriteLength(static_cast<int>(message.size()), length);
    packet.append(reinterpret_cast<const char*>(length.data()), static_cast<std::size_t>(header.Size()));
    packet.append(message);
}

} // namespace zuviva
