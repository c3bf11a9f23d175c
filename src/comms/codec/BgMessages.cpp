/*
 * Makes and reads back messages around one process-wide code lookup. `CodeOf` serves the templated
 * `Create`, so `SetCodeLookup` has to run before a message is created by command type. The display
 * form is first rewritten as socket text and then takes the same path through the `Decoder` as
 * other text.
 */
#include "comms/codec/BgMessages.h"

#include "common/Engine.h"
#include "comms/codec/Decoder.h"
#include "engine/log/Log.h"

namespace zuviva {
namespace {

BgMessages::CodeLookup& Lookup() {
    static BgMessages::CodeLookup lookup;
    return lookup;
}

} // namespace

void BgMessages::SetCodeLookup(CodeLookup lookup) {
    Lookup() = std::move(lookup);
}

std::string BgMessages::CodeOf(std::type_index type) {
    // An empty lookup would throw `std::bad_function_call` if called; the test makes it end in the
    // same `std::out_of_range` as an unregistered type.
    if (Lookup()) {
        if (auto code = Lookup()(type))
            return std::move(*code);
    }
    throw std::out_of_range(fmt::format("No command is registered for {}", type.name()));
}

MMessage BgMessages::CreateEcho(std::string_view data) {
    MMessage message("XX");
    if (!data.empty())
        MessageWriteExtension::Add(message, data);
    return message;
}

std::optional<MMessage> BgMessages::FromString(std::string_view text) {
    try {
        return Decoder().DecodeText(text);
    } catch (const std::exception& error) {
        LogError("DecodeError:{}", error.what());
        return std::nullopt;
    }
}

std::optional<MMessage> BgMessages::FromDisplayString(std::string_view displayString) {
    constexpr std::string_view CodeMark = "code=";
    constexpr std::string_view ParamsMark = "params=";
    const auto code = displayString.find(CodeMark);
    const auto params = displayString.find(ParamsMark);
    const auto end = displayString.rfind(']');
    // `end` may not lie before the end of the "params=" mark, or the unsigned length below would
    // wrap; two characters must follow "code=".
    if (code == std::string_view::npos || params == std::string_view::npos || end == std::string_view::npos ||
        end < params + ParamsMark.size() || code + CodeMark.size() + 2 > displayString.size()) {
        LogError("DecodeError:not the display form of a message: {}", displayString);
        return std::nullopt;
    }
    const auto paramText = displayString.substr(params + ParamsMark.size(), end - params - ParamsMark.size());
    // "[Message: code=L3, params=5,{a,b}]" becomes "L3{5,{a,b}}"; the tripled braces print one
    // literal pair around the parameters.
    return FromString(fmt::format("{}{{{}}}", displayString.substr(code + CodeMark.size(), 2), paramText));
}

} // namespace zuviva
