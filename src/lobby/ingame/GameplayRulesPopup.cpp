/*
 * Turns through the children of one node as pages, keeping a single page active and the button's
 * text in step with it. Each change of page goes through Show, and being enabled starts again at
 * the first page.
 */
#include "lobby/ingame/GameplayRulesPopup.h"

#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"

namespace zuviva {

void GameplayRulesPopup::Describe(engine::ComponentDescription<GameplayRulesPopup>& description) {
    description.Required("_tabs", &GameplayRulesPopup::_tabs)
        .Required("_buttonText", &GameplayRulesPopup::_buttonText)
        .Field("_ButtonTextForNext", &GameplayRulesPopup::_ButtonTextForNext)
        .Field("_ButtonTextForClose", &GameplayRulesPopup::_ButtonTextForClose)
        .Action("GoToNextTab", &GameplayRulesPopup::GoToNextTab)
        .Action("ClosePopup", &GameplayRulesPopup::ClosePopup);
}

std::optional<std::string_view> GameplayRulesPopup::TemplateFor(ZuvivaGameVariant variant) {
    switch (variant) {
    case ZuvivaGameVariant::Block:
        return "lobby/ingame/rules_block";
    case ZuvivaGameVariant::Draw:
        return "lobby/ingame/rules_draw";
    case ZuvivaGameVariant::AllFives:
        return "lobby/ingame/rules_all_fives";
    }
    return std::nullopt;
}

int GameplayRulesPopup::TabCount() const {
    return static_cast<int>(_tabs->Children().size());
}

void GameplayRulesPopup::OnEnabled() {
    JumpToTab(0);
}

void GameplayRulesPopup::OnPopupEnabled() {
    GameplayPopup::OnPopupEnabled();
    JumpToTab(0);
}

void GameplayRulesPopup::Show(int tabIndex) {
    const auto pages = _tabs->Children();
    for (std::size_t i = 0; i < pages.size(); ++i)
        pages[i]->SetActive(static_cast<int>(i) == tabIndex);
    _currTabIndex = tabIndex;
    UpdateButtonText();
}

void GameplayRulesPopup::JumpToTab(int tabIndex) {
    // With no pages even index 0 is turned down, so neither the index nor the button changes.
    if (tabIndex < 0 || tabIndex >= TabCount())
        return;
    Show(tabIndex);
}

void GameplayRulesPopup::GoToNextTab() {
    // With three pages, a press at index 1 shows index 2; a press there finds 3 < 3 false and goes
    // on to close.
    if (_currTabIndex + 1 < TabCount()) {
        Show(_currTabIndex + 1);
        return;
    }
    // Raised whether embedded or not, and before the popup's own close.
    RulesPopupClose.Raise();
    if (!_embedded)
        ClosePopup();
}

void GameplayRulesPopup::UpdateButtonText() {
    // A lone page is also the last, 0 + 1 >= 1, so it reads the close text from the start.
    _buttonText->SetText(_currTabIndex + 1 >= TabCount() ? _ButtonTextForClose : _ButtonTextForNext);
}

} // namespace zuviva
