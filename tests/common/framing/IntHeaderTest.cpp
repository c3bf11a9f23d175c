/*
 * Runs a four-byte signed length header in both directions over a small table, then checks that a
 * short buffer is refused.
 */
#include "common/framing/IntHeader.h"

#include <array>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(IntHeader, WritesAndReadsASignedBigEndianLength) {
    const IntHeader header;
    // -1 fills all four bytes with FF and must read back as -1, so the sign survives the round
    // trip.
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
    // One byte less than the header needs.
    std::array<std::uint8_t, 3> tooShort{};
    EXPECT_THROW(header.WriteLength(1, tooShort), std::out_of_range);
}

} // namespace
} // namespace zuviva
