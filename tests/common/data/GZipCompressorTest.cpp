/*
 * Runs the gzip and Base64 helpers over round trips, hand-built frames and broken input. GzipBytes
 * supplies raw gzip data and WithLength puts a length field of the test's choice before it, so
 * that the field can disagree with the data. DecompressString hands back what it cannot inflate,
 * while DecompressBytes and DecompressStringWithLen throw CompressionError.
 */
#include "common/data/GZipCompressor.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using namespace GZipCompressor;

// The span borrows the characters, so a temporary string may be passed only where the span is used
// up within the same full expression.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The length field followed by `body`, as Base64.
std::string WithLength(int32_t length, std::string_view body) {
    const auto value = static_cast<uint32_t>(length);
    // The lowest byte goes first: 1000 is 0x3E8 and becomes E8 03 00 00, while -1 becomes four FF
    // bytes.
    std::string framed{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF),
                       static_cast<char>(value >> 16 & 0xFF), static_cast<char>(value >> 24 & 0xFF)};
    return ToBase64(Bytes(framed + std::string(body)));
}

std::string GzipBytes(std::string_view text) {
    return FromBase64(CompressString(text));
}

TEST(GZipCompressor, RoundTripsEveryCharacter) {
    for (const std::string& text :
         std::vector<std::string>{"", "hello", "שלום, Grüße, 日本語 😀", std::string(100'000, 'x')}) {
        const std::string compressed = CompressString(text);
        EXPECT_TRUE(IsGZipCompressedData(Bytes(FromBase64(compressed))));
        EXPECT_EQ(DecompressString(compressed), text);
        EXPECT_EQ(DecompressStringWithLen(CompressStringWithLen(text)), text);
    }
}

TEST(GZipCompressor, HandsBackWhatIsNotCompressed) {
    const std::string hello = ToBase64(Bytes("hello"));
    EXPECT_EQ(DecompressString(hello), hello);
    EXPECT_EQ(DecompressString("not base64!"), "not base64!");
    EXPECT_EQ(DecompressString(std::nullopt), std::nullopt);
    std::string damaged = GzipBytes("some text that is long enough to damage");
    // Changing a byte in the middle leaves the magic bytes at the front intact, so the data still
    // passes for gzip and fails only when it is inflated.
    damaged[damaged.size() / 2] ^= 0x55;
    EXPECT_EQ(DecompressString(ToBase64(Bytes(damaged))), ToBase64(Bytes(damaged)));
    EXPECT_THROW(DecompressBytes(Bytes(damaged)), CompressionError);
    // A gzip header takes at least ten bytes, so twelve leave at most two for the compressed
    // stream.
    EXPECT_THROW(DecompressBytes(Bytes(GzipBytes("truncated data").substr(0, 12))), CompressionError);
}

TEST(GZipCompressor, RecognisesTheMagicBytes) {
    EXPECT_FALSE(IsGZipCompressedData({}));
    EXPECT_FALSE(IsGZipCompressedData(Bytes("\x1F")));
    EXPECT_FALSE(IsGZipCompressedData(Bytes("\x8B\x1F")));
    EXPECT_TRUE(IsGZipCompressedData(Bytes("\x1F\x8B\x01")));
}

TEST(GZipCompressor, DropsAByteOrderMarkAndReplacesInvalidBytes) {
    EXPECT_EQ(DecompressBytes(Bytes(GzipBytes("\xEF\xBB\xBFtext"))), "text");
    // The byte FF never occurs in UTF-8, so it turns into the replacement character and its
    // neighbours stay.
    EXPECT_EQ(DecompressBytes(Bytes(GzipBytes("a\xFFz"))), "a\uFFFDz");
}

TEST(GZipCompressor, TheLengthFieldCountsBytesAndNeverGrowsTheBuffer) {
    const std::string framed = FromBase64(CompressStringWithLen("äöü"));
    // Each of the three letters takes two bytes in UTF-8, which makes 6, not 3.
    EXPECT_EQ(framed[0], 6);
    const std::string body = GzipBytes("hello");
    EXPECT_EQ(DecompressStringWithLen(WithLength(3, body)), "hel");
    // A length beyond the data gives only what inflates, whatever it claims.
    EXPECT_EQ(DecompressStringWithLen(WithLength(1'000, body)), "hello");
    EXPECT_EQ(DecompressStringWithLen(WithLength(0x7FFFFFFF, body)), "hello");
    EXPECT_THROW(DecompressStringWithLen(WithLength(-1, body)), CompressionError);
    // Two bytes cannot hold the four-byte length field.
    EXPECT_THROW(DecompressStringWithLen(ToBase64(Bytes("ab"))), CompressionError);
    EXPECT_THROW(DecompressStringWithLen(WithLength(5, "not gzip")), CompressionError);
    EXPECT_THROW(DecompressStringWithLen("%%%%"), CompressionError);
}

TEST(GZipCompressor, DataThatInflatesPastTheMostIsRefusedHoweverItIsRead) {
    // About 33 KB that inflate a thousandfold.
    const std::string bomb = GzipBytes(std::string(MAX_INFLATED_BYTES + 1, 'x'));
    ASSERT_LT(bomb.size(), 64U << 10);
    EXPECT_THROW(
        {
            try {
                DecompressBytes(Bytes(bomb));
            } catch (const CompressionError& error) {
                EXPECT_STREQ(error.what(), "the data inflates past 32 MB");
                // Thrown again so that the outer check still sees the exception; otherwise the
                // block would end normally and the test would fail.
                throw;
            }
        },
        CompressionError);
    EXPECT_THROW(DecompressStringWithLen(WithLength(0x7FFFFFFF, bomb)), CompressionError);
    // Taken as text that is not compressed, it comes back as it was.
    EXPECT_TRUE(DecompressString(ToBase64(Bytes(bomb))) == ToBase64(Bytes(bomb)));
}

} // namespace
} // namespace zuviva
