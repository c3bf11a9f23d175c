/*
 * Writes the display form; its "code=", "params=" and final "]" are what
 * `BgMessages::FromDisplayString` searches for.
 */
#include "comms/codec/MMessage.h"

namespace zuviva {

std::string MMessage::ToString() const {
    std::string text;
    AppendTo(text);
    return text;
}

void MMessage::AppendTo(std::string& text) const {
    text += "[Message: code=";
    text += _code;
    text += ", params=";
    AppendDisplayForms(text, _params);
    text += ']';
}

} // namespace zuviva
