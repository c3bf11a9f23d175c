/*
 * Fills a message box from its settings: Initialize hides the template's buttons, sets the texts,
 * then shows and wires as many buttons as asked for. The buttons are read from the children of
 * `_buttons`, so their order there decides which action each one gets.
 */
#include "ui/popups/kinds/GenericPopup.h"

#include <algorithm>
#include <cctype>

namespace zuviva {

namespace {

// An empty text counts as blank, since all_of holds for an empty range. The unsigned type matters:
// isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

// `_closeButton` and `_titleHolder` are not required, so the code tests them before use.
void GenericPopup::Describe(engine::ComponentDescription<GenericPopup>& description) {
    description.Action("ClosePopup", &GenericPopup::ClosePopup)
        .Required("_titleText", &GenericPopup::_titleText)
        .Required("_descriptionText", &GenericPopup::_descriptionText)
        .Required("_buttonText1", &GenericPopup::_buttonText1)
        .Required("_buttonText2", &GenericPopup::_buttonText2)
        .Required("_buttons", &GenericPopup::_buttons)
        .Field("_closeButton", &GenericPopup::_closeButton)
        .Field("_titleHolder", &GenericPopup::_titleHolder);
}

std::vector<engine::Ref<engine::ui::Button>> GenericPopup::Buttons() const {
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    for (const auto& child : _buttons->Children())
        if (auto button = child->GetComponent<engine::ui::Button>())
            buttons.push_back(button);
    return buttons;
}

void GenericPopup::Initialize(Settings settings) {
    const auto buttons = Buttons();
    _buttonListeners.Remove();
    for (const auto& button : buttons)
        button->GetNode()->SetActive(false);
    SetPopupText(settings);
    // With a ButtonCount of 3 and two template buttons, two are shown.
    const int count = std::min<int>(settings.ButtonCount, static_cast<int>(buttons.size()));
    for (int i = 0; i < count; ++i) {
        buttons[i]->GetNode()->SetActive(true);
        // An empty std::function would throw when called, so such a button is shown without a
        // listener.
        if (i < static_cast<int>(settings.ButtonActions.size()) && settings.ButtonActions[i])
            _buttonListeners.Add(buttons[i]->clicked, [action = settings.ButtonActions[i]] { action(); });
    }
    if (_closeButton)
        _closeButton->GetNode()->SetActive(settings.ShouldShowCloseButton);
}

void GenericPopup::SetPopupText(const Settings& settings) {
    _descriptionText->GetNode()->SetActive(!IsBlank(settings.DescriptionText));
    _titleText->GetNode()->SetActive(!IsBlank(settings.TitleText));
    if (_titleHolder)
        _titleHolder->SetActive(!IsBlank(settings.TitleText));
    _descriptionText->SetText(settings.DescriptionText);
    _titleText->SetText(settings.TitleText);
    // Missing captions become empty, so none stays from an earlier fill.
    _buttonText1->SetText(settings.ButtonTexts.size() > 0 ? settings.ButtonTexts[0] : "");
    _buttonText2->SetText(settings.ButtonTexts.size() > 1 ? settings.ButtonTexts[1] : "");
}

} // namespace zuviva
