#pragma once

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "ui/popups/base/GameplayPopup.h"
#include "ui/views/ViewListeners.h"

#include <functional>
#include <string>
#include <vector>

namespace zuviva {

/// The generic message box: a title, a text, as many captioned buttons as the settings ask for (up to those of
/// its template) and an optional close button.
class GenericPopup : public GameplayPopup {
public:
    struct Settings {
        std::string DescriptionText;
        std::string TitleText;
        /// Captions of the first and the second button; further ones are not used.
        std::vector<std::string> ButtonTexts;
        int ButtonCount = 0;
        bool ShouldShowCloseButton = false;
        /// Action i runs when button i is clicked; may be shorter than `ButtonCount`.
        std::vector<std::function<void()>> ButtonActions;
    };

    static void Describe(engine::ComponentDescription<GenericPopup>& description);

    /// Fills the box; the actions of an earlier call are replaced, since an open box is reused.
    void Initialize(Settings settings);
    void SetPopupText(const Settings& settings);

    /// The buttons of the template, in order.
    std::vector<engine::Ref<engine::ui::Button>> Buttons() const;
    const engine::Ref<engine::ui::Button>& CloseButton() const { return _closeButton; }
    const engine::Ref<engine::ui::Text>& TitleText() const { return _titleText; }
    const engine::Ref<engine::ui::Text>& DescriptionText() const { return _descriptionText; }

private:
    engine::Ref<engine::ui::Text> _titleText;
    /// What the title sits on, such as its ribbon: hidden with the title.
    engine::Ref<engine::Node> _titleHolder;
    engine::Ref<engine::ui::Text> _descriptionText;
    engine::Ref<engine::ui::Text> _buttonText1;
    engine::Ref<engine::ui::Text> _buttonText2;
    engine::Ref<engine::Node> _buttons;
    engine::Ref<engine::ui::Button> _closeButton;
    ViewListeners _buttonListeners;
};

} // namespace zuviva
