#include "comms/codec/Encoder.h"

namespace zuviva {

std::string Encoder::Encode(const MMessage& message) const {
    std::string text = message.Code();
    if (!message.Params().empty())
        WriteBlock(message.Params(), text);
    return text;
}

void Encoder::WriteBlock(const ParamList& params, std::string& text) const {
    text += _startSeparator;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i > 0)
            text += _paramSeparator;
        const Param* param = params[i].get();
        if (const auto* block = dynamic_cast<const CompositeParam*>(param)) {
            WriteBlock(block->Params(), text);
        } else if (param) {
            // Nothing escapes a delimiter, so an item that holds one loses it rather than changing the structure.
            for (const char character : param->Value()) {
                if (character != _startSeparator && character != _endSeparator && character != _paramSeparator)
                    text += character;
            }
        }
    }
    text += _endSeparator;
}

} // namespace zuviva
