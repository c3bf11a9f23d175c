#pragma once

#include <string>

#include "comms/codec/MMessage.h"

namespace zuviva {

/// Writes a socket message as the UTF-8 text of one frame: the code, then one brace block when there are parameters.
class Encoder {
public:
    Encoder(char open = CodecDelimiter::BLOCK_START, char close = CodecDelimiter::BLOCK_END,
            char split = CodecDelimiter::PARAM)
        : _startSeparator(open), _endSeparator(close), _paramSeparator(split) {}

    std::string Encode(const MMessage& message) const;

private:
    void WriteBlock(const ParamList& params, std::string& text) const;

    char _startSeparator;
    char _endSeparator;
    char _paramSeparator;
};

} // namespace zuviva
