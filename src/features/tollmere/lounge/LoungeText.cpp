/*
 * Remembers a text's wording at the time of binding and writes every later value from that copy.
 * Binding has to come before the first Show, because afterwards the live text no longer holds its
 * places. Both ways of showing do nothing once the text is gone.
 */
#include "features/tollmere/lounge/LoungeText.h"

#include "engine/ui/text/Text.h"

#include <charconv>

namespace zuviva {

void LoungePatternText::Bind(engine::Ref<engine::ui::Text> text) {
    // A bind that found no live text leaves _bound false, so a later one for the same text tries
    // again.
    if (_bound && _text == text)
        return;
    _text = std::move(text);
    auto live = _text.Lock();
    _pattern = live ? live->Value() : std::string();
    _bound = static_cast<bool>(live);
}

LoungePatternText::operator bool() const {
    return static_cast<bool>(_text.Lock());
}

void LoungePatternText::Show(const std::vector<std::string>& args) {
    if (auto live = _text.Lock())
        live->SetText(Fill(_pattern, args));
}

void LoungePatternText::ShowPlain(std::string text) {
    if (auto live = _text.Lock())
        live->SetText(std::move(text));
}

std::string LoungePatternText::Fill(std::string_view pattern, const std::vector<std::string>& args) {
    std::string result;
    result.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size();) {
        const auto open = pattern.find('{', at);
        if (open == std::string_view::npos) {
            result += pattern.substr(at);
            break;
        }
        result += pattern.substr(at, open - at);
        const auto close = pattern.find('}', open);
        std::size_t index = 0;
        const char* first = pattern.data() + open + 1;
        const char* last = close == std::string_view::npos ? first : pattern.data() + close;
        const auto [end, error] = std::from_chars(first, last, index);
        // A bad place costs only its brace, and the scan resumes right after it: "{{0}" with the
        // argument "7" gives "{7".
        if (close == std::string_view::npos || error != std::errc() || end != last || index >= args.size()) {
            result += '{';
            at = open + 1;
            continue;
        }
        result += args[index];
        at = close + 1;
    }
    return result;
}

} // namespace zuviva
