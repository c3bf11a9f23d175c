/*
 * Converts text to and from UTF-16 bytes and handles length-prefixed frames. The two halves use
 * opposite byte orders: text units go low byte first through PutUnit, lengths high byte first
 * through HighFirst. All functions work on copies or views except ReadLength, which moves the
 * stream it is given.
 */
#include "dormant/connectors/ByteUtils.h"

#include <algorithm>

#include "common/text/Utf8.h"

namespace zuviva::ByteUtils {

namespace {

constexpr char32_t Replacement = 0xFFFD;

void PutUnit(std::string& bytes, std::uint32_t unit) {
    bytes += static_cast<char>(unit & 0xFFu);
    bytes += static_cast<char>((unit >> 8) & 0xFFu);
}

std::uint16_t HighFirst(unsigned char high, unsigned char low) {
    return static_cast<std::uint16_t>((high << 8) | low);
}

} // namespace

std::string EncodeToBytes(std::string_view text) {
    std::string bytes;
    for (const char32_t point : Utf8::Decode(text)) {
        if (point < 0x10000) {
            PutUnit(bytes, point);
            continue;
        }
        // A point past 0xFFFF is split into two ten-bit halves: U+1F600 leaves 0xF600, which gives
        // the units D83D and DE00, so the bytes 3D D8 00 DE.
        const std::uint32_t offset = point - 0x10000;
        PutUnit(bytes, 0xD800u + (offset >> 10));
        PutUnit(bytes, 0xDC00u + (offset & 0x3FFu));
    }
    return bytes;
}

std::string GetString(std::string_view bytes) {
    std::u32string points;
    const auto unit = [&bytes](std::size_t index) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index])) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index + 1])) << 8);
    };
    const std::size_t count = bytes.size() / 2;
    for (std::size_t index = 0; index < count; ++index) {
        const std::uint32_t first = unit(index * 2);
        // The check on the next index keeps a high half at the very end from reading past the
        // data.
        if (first >= 0xD800 && first < 0xDC00 && index + 1 < count) {
            const std::uint32_t second = unit((index + 1) * 2);
            if (second >= 0xDC00 && second < 0xE000) {
                points += static_cast<char32_t>(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                // Skips the low half just used. When the second unit is no low half, it is not
                // skipped and the next round reads it by itself.
                ++index;
                continue;
            }
        }
        points += first >= 0xD800 && first < 0xE000 ? Replacement : static_cast<char32_t>(first);
    }
    return Utf8::Encode(points);
}

std::string Combine(std::string_view a, std::string_view b) {
    std::string combined(a);
    combined += b;
    return combined;
}

std::string SubByteArray(std::string_view data, std::size_t start, std::size_t length) {
    // substr throws for a start past the end, and the subtraction below would wrap.
    if (start >= data.size())
        return {};
    return std::string(data.substr(start, std::min(length, data.size() - start)));
}

std::string AddLength(std::string_view data) {
    // Counts the data only, not the two length bytes: 300 bytes of data are preceded by 01 2C.
    const auto length = static_cast<std::uint16_t>(data.size() & 0xFFFFu);
    std::string framed;
    framed += static_cast<char>(length >> 8);
    framed += static_cast<char>(length & 0xFFu);
    framed += data;
    return framed;
}

std::uint16_t GetLength(std::string_view data) {
    if (data.size() < 3)
        return 0;
    return HighFirst(static_cast<unsigned char>(data[0]), static_cast<unsigned char>(data[1]));
}

std::uint16_t ReadLength(ByteStream& stream) {
    if (stream.Remaining() < 3)
        return 0xFFFF;
    const auto high = static_cast<unsigned char>(stream.data[stream.position]);
    const auto low = static_cast<unsigned char>(stream.data[stream.position + 1]);
    // Leaves the stream at the first byte after the length.
    stream.position += 2;
    return HighFirst(high, low);
}

} // namespace zuviva::ByteUtils
