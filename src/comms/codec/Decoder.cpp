/*
 * Turns the bytes of a frame into a message: repair the UTF-8, cut off the code, then parse the
 * rest recursively into a temporary root block. `DecodeBlock` reports how much it consumed, and
 * its caller resumes behind that. The root only collects what stands at the top level; its first
 * entry has to be a block, whose children become the message's parameters.
 */
#include "comms/codec/Decoder.h"

#include <utf8proc.h>

namespace zuviva {

std::string ToValidUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    const auto* data = reinterpret_cast<const utf8proc_uint8_t*>(bytes.data());
    std::size_t position = 0;
    while (position < bytes.size()) {
        utf8proc_int32_t codePoint = 0;
        const auto length =
            utf8proc_iterate(data + position, static_cast<utf8proc_ssize_t>(bytes.size() - position), &codePoint);
        if (length > 0) {
            text.append(bytes.substr(position, static_cast<std::size_t>(length)));
            position += static_cast<std::size_t>(length);
        } else {
            // One replacement for each rejected byte, stepping a single byte so that the loop
            // advances and a valid character right behind is still found. A cut-off E2 82 gives
            // two U+FFFD.
            text += "\xEF\xBF\xBD";
            ++position;
        }
    }
    return text;
}

MMessage Decoder::Decode(std::string_view bytes) const {
    return DecodeText(ToValidUtf8(bytes));
}

MMessage Decoder::DecodeText(std::string_view text) const {
    if (text.size() < 2)
        throw DecodeError("A message needs a code of two characters");
    MMessage message{std::string(text.substr(0, 2))};
    const std::string_view rest = text.substr(2);
    if (rest.empty())
        return message;

    CompositeParam root;
    DecodeBlock(root, rest, 0);
    if (root.Params().empty())
        throw DecodeError("A message has text but no block of parameters");
    const auto* first = dynamic_cast<const CompositeParam*>(root.Params().front().get());
    if (!first)
        throw DecodeError("The parameters of a message do not start with a block");
    // Copies the list of shared pointers, so the children outlive `root`.
    message.Params() = first->Params();
    return message;
}

std::size_t Decoder::DecodeBlock(CompositeParam& block, std::string_view text, int depth) const {
    // The root has depth 0, so 64 nested blocks pass and the 65th throws.
    if (depth > MaxDepth)
        throw DecodeError("Blocks are nested too deeply");
    std::size_t position = 0;
    // Set behind a nested block, so that the text up to the next delimiter vanishes and no extra item appears.
    bool afterBlock = false;
    // `find_first_of` takes this as a C string, hence the closing zero.
    const char delimiters[] = {_startSeparator, _endSeparator, _paramSeparator, '\0'};
    while (position < text.size()) {
        const std::size_t found = text.find_first_of(delimiters, position);
        // Text with no delimiter behind it is dropped: "L3{5,6" yields only 5. Returning the full
        // size also ends the loops of the enclosing blocks.
        if (found == std::string_view::npos)
            return text.size();
        const char delimiter = text[found];
        if (delimiter == _paramSeparator) {
            if (!afterBlock)
                block.AddValueParam(std::string(text.substr(position, found - position)));
            afterBlock = false;
            position = found + 1;
        } else if (delimiter == _endSeparator) {
            if (!afterBlock)
                block.AddValueParam(std::string(text.substr(position, found - position)));
            return found + 1;
        } else {
            auto child = std::make_shared<CompositeParam>();
            block.AddParam(child);
            position = found + 1;
            // The child's count includes its "}". In "5,{a,b}}" the child starts at 3 and consumes
            // 4, so reading goes on at 7, the outer "}".
            position += DecodeBlock(*child, text.substr(position), depth + 1);
            afterBlock = true;
        }
    }
    return position;
}

} // namespace zuviva
