/*
 * Checks that length headers write and read their bytes from most to least significant, for a
 * signed four-byte and an unsigned two-byte form.
 */
#include "common/framing/BigEndianHeader.h"

#include <array>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(BigEndianHeader, WritesAndReadsLengthsMostSignificantByteFirst) {
    const IntHeader header;
    // 70000 is 0x00011170, which gives the bytes 00 01 11 70.
    const struct {
        int length;
        std::array<std::uint8_t, 4> bytes;
    } cases[] = {
        {5, {0x00, 0x00, 0x00, 0x05}},
        {70000, {0x00, 0x01, 0x11, 0x70}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& [length, bytes] : cases) {
        std::array<std::uint8_t, 4> written{};
        header.WriteLength(length, written);
        EXPECT_EQ(written, bytes) << length;
        EXPECT_EQ(header.ReadLength(bytes), length);
    }
    // 0xFFFE reads as 255 * 256 + 254 = 65534; a signed reading would give -2.
    EXPECT_EQ(UShortHeader().ReadLength(std::array<std::uint8_t, 2>{0xFF, 0xFE}), 65534);
    std::array<std::uint8_t, 3> tooShort{};
    EXPECT_THROW(header.WriteLength(1, tooShort), std::out_of_range);
}

} // namespace
} // namespace zuviva
