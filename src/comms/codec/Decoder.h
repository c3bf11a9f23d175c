#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "comms/codec/MMessage.h"

namespace zuviva {

/// A frame that is not a socket message.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a socket message from the bytes of one frame. Forgiving as the server expects: text around braces is
/// dropped, a missing "}" is tolerated, and only the first block counts.
class Decoder {
public:
    /// Blocks nested deeper than this make the frame fail instead of exhausting the stack.
    static constexpr int MaxDepth = 64;

    Decoder(char open = CodecDelimiter::BLOCK_START, char close = CodecDelimiter::BLOCK_END,
            char split = CodecDelimiter::PARAM)
        : _startSeparator(open), _endSeparator(close), _paramSeparator(split) {}
    virtual ~Decoder() = default;

    /// Invalid UTF-8 becomes U+FFFD. Throws `DecodeError`; never returns a partial message.
    MMessage Decode(std::string_view bytes) const;
    /// The same, for text that is already valid UTF-8.
    MMessage DecodeText(std::string_view text) const;

protected:
    /// Fills `block` from `text` and returns how many characters it consumed.
    virtual std::size_t DecodeBlock(CompositeParam& block, std::string_view text, int depth) const;

private:
    char _startSeparator;
    char _endSeparator;
    char _paramSeparator;
};

/// The bytes with every invalid UTF-8 sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view bytes);

} // namespace zuviva
