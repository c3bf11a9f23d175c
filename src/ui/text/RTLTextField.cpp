/*
 * Keeps the text as it was given and writes it to the engine text on the same node, choosing the
 * direction anew at each write. `SetText` and the option setters all end in `UpdateText`, and both
 * skip a value that changes nothing.
 */
#include "ui/text/RTLTextField.h"

#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "ui/text/LangTools.h"

namespace zuviva {

void RTLTextField::Describe(engine::ComponentDescription<RTLTextField>& description) {
    description.Field("preserveNumbers", &RTLTextField::_preserveNumbers)
        .Field("farsi", &RTLTextField::_farsi)
        .Field("fixTags", &RTLTextField::_fixTags)
        .Field("forceFix", &RTLTextField::_forceFix);
}

engine::Ref<engine::ui::Text> RTLTextField::Impl() const {
    auto node = GetNode().Lock();
    return node ? node->GetComponent<engine::ui::Text>() : engine::Ref<engine::ui::Text>();
}

std::string RTLTextField::GetText() const {
    auto text = Impl().Lock();
    return text ? text->Value() : std::string();
}

void RTLTextField::SetText(std::string value) {
    // The counter lets a first empty text through: it equals the initial `_originalText`, yet the
    // engine text may still show something else.
    if (value == _originalText && _updates > 0)
        return;
    _originalText = std::move(value);
    UpdateText();
}

void RTLTextField::SetOption(bool& option, bool on) {
    if (option == on)
        return;
    // `option` refers to the member itself, so it has to change before `UpdateText` reads the
    // options.
    option = on;
    UpdateText();
}

void RTLTextField::SetPreserveNumbers(bool on) {
    SetOption(_preserveNumbers, on);
}
void RTLTextField::SetFarsi(bool on) {
    SetOption(_farsi, on);
}
void RTLTextField::SetFixTags(bool on) {
    SetOption(_fixTags, on);
}
void RTLTextField::SetForceFix(bool on) {
    SetOption(_forceFix, on);
}

void RTLTextField::UpdateText() {
    auto text = Impl().Lock();
    if (!text)
        return;
    // Counted only once an engine text is found, so `_updates` stays 0 until something has really
    // been written.
    ++_updates;
    if (_forceFix || LangTools::IsRTLString(_originalText)) {
        text->SetDirection(engine::TextDirection::RightToLeft);
        text->SetText(GetFixedText(_originalText));
    } else {
        text->SetDirection(engine::TextDirection::LeftToRight);
        text->SetText(_originalText);
    }
}

} // namespace zuviva
