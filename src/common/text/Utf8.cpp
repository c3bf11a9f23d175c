/*
 * Walks UTF-8 through utf8proc one sequence at a time. CharacterStarts and Decode step by the same
 * rule, a valid sequence's length or else one byte, so they agree on what one character is. Valid
 * is a round trip through Decode and Encode.
 */
#include "common/text/Utf8.h"

#include <utf8proc.h>

namespace zuviva::Utf8 {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// The length of the valid sequence at the start of `text`, 0 when it is not valid.
size_t SequenceLength(std::string_view text, char32_t& codePoint) {
    utf8proc_int32_t decoded = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                                     static_cast<utf8proc_ssize_t>(text.size()), &decoded);
    // utf8proc returns a negative code for a bad sequence; that becomes 0 here, and codePoint
    // keeps what the caller put in it.
    if (length <= 0)
        return 0;
    codePoint = static_cast<char32_t>(decoded);
    return static_cast<size_t>(length);
}

} // namespace

std::vector<size_t> CharacterStarts(std::string_view text) {
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size();) {
        starts.push_back(at);
        char32_t codePoint = 0;
        const size_t length = SequenceLength(text.substr(at), codePoint);
        // Stepping one byte on failure guarantees that the loop ends. The bytes 61 FF 62 give 0,
        // 1, 2 and then the end, 3.
        at += length == 0 ? 1 : length;
    }
    starts.push_back(text.size());
    return starts;
}

size_t CharacterCount(std::string_view text) {
    // The end offset is no character, hence the subtraction; empty text yields only the offset 0
    // and counts 0.
    return CharacterStarts(text).size() - 1;
}

std::u32string Decode(std::string_view text) {
    std::u32string codePoints;
    for (size_t at = 0; at < text.size();) {
        char32_t codePoint = Replacement;
        const size_t length = SequenceLength(text.substr(at), codePoint);
        codePoints.push_back(length == 0 ? Replacement : codePoint);
        at += length == 0 ? 1 : length;
    }
    return codePoints;
}

std::string Encode(char32_t codePoint) {
    utf8proc_uint8_t bytes[4];
    const utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), bytes);
    // The length is 0 for a value above U+10FFFF, which therefore encodes to an empty string.
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

std::string Encode(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints)
        text += Encode(codePoint);
    return text;
}

std::string Valid(std::string_view text) {
    return Encode(Decode(text));
}

bool IsWhiteSpace(char32_t codePoint) {
    // Unicode files these under control characters, so the separator categories below would miss
    // them.
    if ((codePoint >= 0x09 && codePoint <= 0x0D) || codePoint == 0x85)
        return true;
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(codePoint));
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

} // namespace zuviva::Utf8
