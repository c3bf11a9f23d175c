/*
 * Packs text as GZip inside Base64 and unpacks it again, in two formats. The plain one holds only
 * the GZip data, and its reader, DecompressString, hands back input that it cannot unpack. The
 * framed one puts a four-byte length before the GZip data, and its reader throws CompressionError
 * on bad input. Both share Gzip, Gunzip and the Base64 helpers, and both pass unpacked text
 * through Utf8::Valid.
 */
#include "common/data/GZipCompressor.h"

#include "common/text/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <openssl/evp.h>
#include <zlib.h>

namespace zuviva::GZipCompressor {
namespace {

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Gzip(std::string_view text) {
    z_stream stream{};
    // 16 added to the window bits asks zlib for a GZip header and trailer.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw CompressionError("cannot start compressing");
    // Frees zlib's state on every way out, the throws included.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, deflateEnd);
    // deflateBound gives the largest size the output can reach, so one deflate call with Z_FINISH
    // is enough and anything but Z_STREAM_END is an error.
    std::string compressed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = static_cast<uInt>(compressed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw CompressionError("cannot compress");
    compressed.resize(stream.total_out);
    return compressed;
}

// Inflates one GZip member, stopping after `limit` bytes when one is given.
std::string Gunzip(std::span<const uint8_t> data, std::optional<size_t> limit) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        throw CompressionError("cannot start decompressing");
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, inflateEnd);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::string text;
    char chunk[16384];
    for (;;) {
        // Tested before inflating, so a limit of 0 returns an empty text without reading the data.
        // Once the limit is reached, the rest of the stream is left unread.
        if (limit && text.size() >= *limit)
            return text;
        // With a limit of 20000 the first round has room for 16384 bytes and the second for 3616,
        // so the text never passes the limit.
        const size_t room = std::min(sizeof chunk, limit ? *limit - text.size() : sizeof chunk);
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = static_cast<uInt>(room);
        const int status = inflate(&stream, Z_NO_FLUSH);
        // Appends before looking at the status, because the call that ends the stream can deliver
        // bytes as well.
        text.append(chunk, room - stream.avail_out);
        // Checked after each chunk, so the text passes the cap by at most one chunk before this
        // throws.
        if (text.size() > MAX_INFLATED_BYTES)
            throw CompressionError(fmt::format("the data inflates past {} MB", MAX_INFLATED_BYTES >> 20));
        if (status == Z_STREAM_END)
            return text;
        if (status != Z_OK)
            throw CompressionError(stream.msg != nullptr ? stream.msg : "damaged compressed data");
        // Input used up with output space left means the stream broke off before its end mark.
        // With a full chunk, zlib may still hold output, so the loop goes on.
        if (stream.avail_in == 0 && stream.avail_out != 0)
            throw CompressionError("compressed data ends early");
    }
}

} // namespace

std::string ToBase64(std::span<const uint8_t> bytes) {
    // Each started group of three bytes takes four characters, and EVP_EncodeBlock adds a closing
    // zero. Five bytes need 8 + 1 = 9, and the resize below cuts that to 8.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string FromBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        throw CompressionError("not Base64: the length is not a multiple of four");
    std::string bytes(text.size() / 4 * 3 + 1, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0)
        throw CompressionError("not Base64");
    // The decoder counts the filling "=" as zero bytes.
    size_t padding = 0;
    // "QQ==" decodes to three bytes, of which two are padding, leaving the single byte "A". Valid
    // Base64 ends in at most two "=", hence the bound.
    for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && padding < 2; --i)
        ++padding;
    bytes.resize(static_cast<size_t>(length) - padding);
    return bytes;
}

std::string CompressString(std::string_view data) {
    // The span points into Gzip's temporary string, which lives until the end of this statement,
    // so the encoding has to happen within it.
    return ToBase64(Bytes(Gzip(data)));
}

std::optional<std::string> DecompressString(std::optional<std::string_view> compressedData) {
    if (!compressedData)
        return std::nullopt;
    // Text that is not Base64, lacks the GZip mark or fails to inflate ends at the last return and
    // comes back unchanged, so plain text may be passed in too.
    try {
        const std::string bytes = FromBase64(*compressedData);
        if (IsGZipCompressedData(Bytes(bytes)))
            return DecompressBytes(Bytes(bytes));
    } catch (const CompressionError&) {
    }
    return std::string(*compressedData);
}

std::string DecompressBytes(std::span<const uint8_t> compressedData) {
    std::string text = Gunzip(compressedData, std::nullopt);
    // Drops a leading UTF-8 byte order mark, which would otherwise become part of the text.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return Utf8::Valid(text);
}

bool IsGZipCompressedData(std::span<const uint8_t> data) {
    // These two bytes open every GZip stream; the size is tested first so that shorter data is not
    // read past its end.
    return data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
}

std::string CompressStringWithLen(std::string_view text) {
    // Counts the bytes of the uncompressed text, stored lowest byte first: 300 becomes 2C 01 00
    // 00.
    const auto length = static_cast<uint32_t>(text.size());
    std::string framed{static_cast<char>(length & 0xFF), static_cast<char>(length >> 8 & 0xFF),
                       static_cast<char>(length >> 16 & 0xFF), static_cast<char>(length >> 24 & 0xFF)};
    framed += Gzip(text);
    return ToBase64(Bytes(framed));
}

std::string DecompressStringWithLen(std::string_view compressedText) {
    const std::string bytes = FromBase64(compressedText);
    if (bytes.size() < 4)
        throw CompressionError("the length field is missing");
    // Goes through uint8_t because a plain char may be signed, and a byte such as 0xC8 would then
    // spread ones over the higher bits.
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
    const auto declared = static_cast<int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
    // A field with its top bit set reads as a negative number and is refused before it can serve
    // as a limit.
    if (declared < 0)
        throw CompressionError("the declared length is negative");
    // The buffer grows with what really inflates, never to a length that the data only claims.
    return Utf8::Valid(Gunzip(Bytes(bytes).subspan(4), static_cast<size_t>(declared)));
}

} // namespace zuviva::GZipCompressor
