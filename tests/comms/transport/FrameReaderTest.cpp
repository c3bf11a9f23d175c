/*
 * Checks how a byte stream is cut back into length-prefixed frames, with both two-byte and
 * four-byte headers. Bytes are appended in pieces and whole frames drawn out until none is left,
 * so the reader must keep a partial header or body between calls.
 */
#include "comms/transport/FrameReader.h"

#include "common/framing/BigEndianHeader.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;

// Next() gives nothing when no whole frame is buffered. An empty frame is still a frame, so it
// does not end the loop.
std::vector<std::string> ReadAll(FrameReader& reader) {
    std::vector<std::string> frames;
    while (auto frame = reader.Next())
        frames.push_back(std::move(*frame));
    return frames;
}

TEST(FrameReader, ReadsFramesSplitOrJoinedAtAnyByte) {
    const UShortHeader header;
    // The length 15 is given because the literal holds null bytes. The final header, 01 00,
    // announces the 256 letters.
    const std::string stream = std::string("\x00\x02XX\x00\x00\x00\x05L3{1}\x01\x00", 15) + std::string(256, 'a');
    // Includes both ends, where one of the two pieces is empty.
    for (std::size_t split = 0; split <= stream.size(); ++split) {
        FrameReader reader(header, 65536);
        reader.Append(std::string_view(stream).substr(0, split));
        auto frames = ReadAll(reader);
        reader.Append(std::string_view(stream).substr(split));
        std::ranges::move(ReadAll(reader), std::back_inserter(frames));
        EXPECT_THAT(frames, ElementsAre("XX", "", "L3{1}", std::string(256, 'a'))) << split;
    }

    FrameReader reader(header, 65536);
    for (const char byte : stream) {
        reader.Append(std::string_view(&byte, 1));
        ReadAll(reader);
    }
    EXPECT_FALSE(reader.Next());
}

TEST(FrameReader, TakesTheLargestFrameAndRefusesImpossibleLengths) {
    const UShortHeader shortHeader;
    std::string largest;
    // 65535 is the most that two bytes can state.
    AppendFrame(largest, std::string(65535, 'z'), shortHeader);
    EXPECT_EQ(largest.substr(0, 2), "\xFF\xFF");
    FrameReader reader(shortHeader, 65536);
    reader.Append(largest);
    EXPECT_EQ(reader.Next()->size(), 65535U);

    const IntHeader intHeader;
    // The first length has every bit set; the second is 65537, one above the limit. Each is
    // refused from the header alone, before any body arrives.
    for (const std::string_view length :
         {std::string_view("\xFF\xFF\xFF\xFF", 4), std::string_view("\x00\x01\x00\x01", 4)}) {
        FrameReader refusing(intHeader, 65536);
        refusing.Append(length);
        EXPECT_THROW(refusing.Next(), FrameError);
    }
}

} // namespace
} // namespace zuviva
