/*
 * Edits one line of text under a caret and a selection, and mirrors it into a text component. The
 * text is stored as UTF-8, while `_caret` and `_anchor` count code points, so edits decode it,
 * change it and encode it again. Typing, pasting and `SetText` all go through `Type`, which
 * applies the filter of the content type and the limit. Focus is asked of the UI's event system,
 * and `_focused` changes in `SetFocusState`, where losing it ends the edit.
 */
#include "engine/ui/controls/InputField.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/text/RichText.h"
#include "engine/ui/Ui.h"
#include "engine/window/Desktop.h"

#include <algorithm>

#include <utf8proc.h>

namespace engine::ui {
namespace {

// Relies on utf8proc numbering its letter categories in one run, from uppercase to other letters.
// Accented and non-Latin letters count, digits and combining marks do not.
bool IsLetter(char32_t character) {
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool IsAsciiAlphanumeric(char32_t character) {
    return (character >= U'0' && character <= U'9') || (character >= U'a' && character <= U'z') ||
           (character >= U'A' && character <= U'Z');
}

bool IsDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

/// The clipboard's text as one line: each run of line breaks and tabs is one space, none at either end.
std::string OneLine(std::string_view text) {
    // "a\r\n\tb\n" becomes "a b": the gap is written only when another character follows, so none
    // is left at the end. Going byte by byte splits no character, as these control codes never
    // occur inside a longer UTF-8 sequence.
    std::string line;
    bool gap = false;
    for (const char character : text) {
        if (character == '\n' || character == '\r' || character == '\t') {
            gap = true;
            continue;
        }
        if (gap && !line.empty())
            line += ' ';
        gap = false;
        line += character;
    }
    return line;
}

} // namespace

void InputField::Describe(ComponentDescription<InputField>& description) {
    DescribeSelectable(description);
    description.Field("text", &InputField::_text)
        .Field("characterLimit", &InputField::_characterLimit)
        .Field("contentType", &InputField::_contentType)
        .Field("textComponent", &InputField::_textComponent)
        .Field("placeholder", &InputField::_placeholder)
        .Field("onEndEdit", &InputField::_onEndEdit);
}

void InputField::OnStart() {
    Selectable::OnStart();
    // Content's initial text goes through the same filter as typing.
    const std::string initial = std::exchange(_text, {});
    // `_text` is empty by now, so content that passes the filter counts as a change and raises
    // `valueChanged`.
    SetText(initial);
    Show();
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    // Only the field that holds the focus lets go of it, or disabling one field would take the
    // focus from another.
    if (_focused)
        Service<Ui>().Events().SetFocus({});
}

void InputField::OnLateUpdate() {
    Selectable::OnLateUpdate();
    Show();
}

// `text` is what remains once the selection is removed, and `position` is where the character
// would go in. So a second point is refused in a decimal, but one typed over a selected point is
// taken.
bool InputField::Accepts(char32_t character, const std::u32string& text, int position) const {
    // Control characters are refused for all content types, line breaks and tabs among them.
    if (character < 0x20 || character == 0x7f)
        return false;
    switch (_contentType) {
    case ContentType::Standard:
        return true;
    case ContentType::Integer:
    case ContentType::Decimal: {
        // Nothing goes in front of a minus sign, and a minus goes nowhere else.
        const bool signed_ = text.starts_with(U'-');
        if (signed_ && position == 0)
            return false;
        if (character == U'-')
            return position == 0;
        if (character == U'.')
            return _contentType == ContentType::Decimal && text.find(U'.') == std::u32string::npos;
        return IsDigit(character);
    }
    case ContentType::Alphanumeric:
        return IsAsciiAlphanumeric(character);
    case ContentType::Name: {
        if (IsLetter(character))
            return true;
        // Spaces, hyphens and apostrophes only between letters, and never two in a row.
        const bool afterLetter = position > 0 && IsLetter(text[static_cast<std::size_t>(position - 1)]);
        return (character == U' ' || character == U'-' || character == U'\'') && afterLetter;
    }
    case ContentType::Email:
        if (character == U'@')
            return text.find(U'@') == std::u32string::npos;
        return IsAsciiAlphanumeric(character) || std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").contains(character);
    }
    return false;
}

void InputField::SetText(std::string_view text) {
    const std::string before = _text;
    _text.clear();
    _caret = _anchor = 0;
    // `Type` is kept quiet so that clearing and refilling raises one event at most. An integer
    // field holding "12" that is given "12a" ends with "12" again and raises none.
    _silent = true;
    Type(text);
    _silent = false;
    if (_text != before)
        Changed();
}

void InputField::Type(std::string_view typed) {
    std::u32string text = DecodeUtf8(_text);
    const auto length = static_cast<int>(text.size());
    // The caret may stand before or after the anchor, so the selection runs from the smaller to
    // the larger, held within the text.
    int start = std::clamp(std::min(_caret, _anchor), 0, length);
    const int end = std::clamp(std::max(_caret, _anchor), 0, length);
    const std::string previous = _text;
    // The selection goes before the filter and the limit are asked, so its room is free for the
    // new characters. It goes even when none of them is accepted.
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    for (const char32_t character : DecodeUtf8(typed)) {
        // Counts code points, not bytes. With a limit of 5, "hello" with two letters selected has
        // room for two more.
        if (_characterLimit > 0 && static_cast<int>(text.size()) >= _characterLimit)
            break;
        if (!Accepts(character, text, start))
            continue;
        text.insert(text.begin() + start, character);
        // Moves on only past an accepted character, so the next one is judged against the text as
        // it then stands.
        ++start;
    }
    _text = EncodeUtf8(text);
    // Text and caret are both in place before listeners hear of the change.
    _caret = _anchor = start;
    if (_text != previous && !_silent)
        Changed();
    Show();
}

void InputField::PressKey(Key key) {
    std::u32string text = DecodeUtf8(_text);
    const auto length = static_cast<int>(text.size());
    const bool hasSelection = _caret != _anchor;
    switch (key) {
    case Key::Enter:
    case Key::Back:
        // Leaving the field goes through the event system rather than setting `_focused` here, so
        // that the focus is tracked in one place.
        Service<Ui>().Events().SetFocus({});
        return;
    case Key::Backspace:
    case Key::Delete: {
        int start = std::min(_caret, _anchor);
        int end = std::max(_caret, _anchor);
        // Without a selection, one character is taken as if selected. In "abcd" with the caret at
        // 3, Backspace leaves "abd" and Delete leaves "abc". At the start or the end the range
        // stays empty and no event is raised.
        if (!hasSelection) {
            if (key == Key::Backspace && start > 0)
                --start;
            else if (key == Key::Delete && end < length)
                ++end;
        }
        if (end > start) {
            text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
            _text = EncodeUtf8(text);
            Changed();
        }
        _caret = _anchor = start;
        break;
    }
    case Key::Left:
        // With a selection the arrow only drops it, at its near end: from 2 to 5, Left goes to 2
        // and Right to 5. Without one the caret moves by one code point and stops at the ends.
        _caret = _anchor = hasSelection ? std::min(_caret, _anchor) : std::max(0, _caret - 1);
        break;
    case Key::Right:
        _caret = _anchor = hasSelection ? std::max(_caret, _anchor) : std::min(length, _caret + 1);
        break;
    case Key::Home:
        _caret = _anchor = 0;
        break;
    case Key::End:
        _caret = _anchor = length;
        break;
    case Key::Paste:
        // Through the same filter and limit as typing, in place of the selection.
        Type(OneLine(Clipboard::Text()));
        // `Type` has already refreshed the display.
        return;
    default:
        break;
    }
    Show();
}

void InputField::Select(int start, int end) {
    const auto length = static_cast<int>(DecodeUtf8(_text).size());
    // `start` may lie beyond `end`; the caret then stands before the anchor, which editing allows
    // for. Passing the same value twice places the caret without selecting.
    _anchor = std::clamp(start, 0, length);
    _caret = std::clamp(end, 0, length);
    Show();
}

void InputField::Focus() {
    if (IsInteractable())
        Service<Ui>().Events().SetFocus(Ref<InputField>::From(*this));
}

void InputField::Unfocus() {
    if (_focused)
        Service<Ui>().Events().SetFocus({});
}

void InputField::OnPointerClick(PointerData&) {
    if (!IsInteractable())
        return;
    // A tap into a field that already has the focus leaves caret and selection as they are.
    if (!_focused) {
        Focus();
        // A tap into a field selects what it holds, so that typing replaces it.
        Select(0, static_cast<int>(DecodeUtf8(_text).size()));
    }
}

void InputField::SetFocusState(bool focused) {
    // A repeated state is dropped, so `endEdit` is raised once for each loss of focus.
    if (_focused == focused)
        return;
    _focused = focused;
    Show();
    if (focused)
        return;
    Notify(_onEndEdit, endEdit, _text);
}

void InputField::Changed() {
    valueChanged.Raise(_text);
}

void InputField::Show() {
    if (auto text = _textComponent.Lock()) {
        // Typed markup is to appear as it was typed, not be read as formatting.
        text->SetRich(false);
        // This runs every frame from `OnLateUpdate`, so the text is set only when it differs.
        if (text->Value() != _text)
            text->SetText(_text);
        if (_focused)
            text->SetEditing(_caret, _anchor, _caret);
        else
            text->SetEditing(-1);
    }
    if (auto placeholder = _placeholder.Lock())
        placeholder->SetEnabled(_text.empty() && !_focused);
}

} // namespace engine::ui
