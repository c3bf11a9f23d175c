#pragma once

#include "engine/async/Event.h"
#include "ui/popups/base/GameplayPopup.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {
class Text;
}

namespace zuviva {

/// The rules of one variant as pages, turned by one button that reads "NEXT" until the last page and then closes.
/// The pages are the children of its pages node, in order.
class GameplayRulesPopup : public GameplayPopup {
public:
    static void Describe(engine::ComponentDescription<GameplayRulesPopup>& description);

    /// The template of the rules of a variant; none for a value outside the enumeration.
    static std::optional<std::string_view> TemplateFor(ZuvivaGameVariant variant);

    void GoToNextTab();
    /// An index past the last page changes nothing.
    void JumpToTab(int tabIndex);
    void SetToFirstTab() { JumpToTab(0); }
    void UpdateButtonText();
    int CurrentTab() const { return _currTabIndex; }
    int TabCount() const;

    /// The last page's button was pressed; the popup closes.
    engine::Event<> RulesPopupClose;

    void OnPopupEnabled() override;
    /// Shown inside another popup, which closes for it: the last page only raises `RulesPopupClose`.
    void SetEmbedded(bool embedded) { _embedded = embedded; }

protected:
    void OnEnabled() override;

private:
    void Show(int tabIndex);

    engine::Ref<engine::Node> _tabs;
    engine::Ref<engine::ui::Text> _buttonText;
    std::string _ButtonTextForNext = "NEXT";
    std::string _ButtonTextForClose = "GOT IT!";
    int _currTabIndex = 0;
    bool _embedded = false;
};

} // namespace zuviva
