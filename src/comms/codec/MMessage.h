#pragma once

#include <string>

#include "comms/codec/Param.h"

namespace zuviva {

/// The delimiters of the socket text form. They are ASCII, so splitting bytes or decoded text gives the same items.
namespace CodecDelimiter {
constexpr char BLOCK_START = '{';
constexpr char BLOCK_END = '}';
constexpr char PARAM = ',';
} // namespace CodecDelimiter

/// One socket message: a two-character code and its top-level parameters.
class MMessage {
public:
    MMessage() = default;
    explicit MMessage(std::string code) : _code(std::move(code)) {}

    const std::string& Code() const { return _code; }
    void SetCode(std::string code) { _code = std::move(code); }

    const ParamList& Params() const { return _params; }
    ParamList& Params() { return _params; }

    /// "[Message: code=L3, params=5,{a,b}]": what log lines show, and what `BgMessages::FromDisplayString` reads.
    std::string ToString() const;
    /// Adds the same to `text`.
    void AppendTo(std::string& text) const;

private:
    std::string _code;
    ParamList _params;
};

} // namespace zuviva
