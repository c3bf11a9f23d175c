/*
 * Fills three popups and wires their buttons. The message and update popups get their content
 * through Initialize, which also subscribes the click handlers with the view itself as the
 * listener. The third popup takes no arguments and pulls its texts from the text model when it is
 * enabled. The Describe methods bind the members by name, and the filling methods use most of them
 * without a check, so binding has to come first.
 */
#include "core/views/MessagePopupView.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/config/VersionController.h"
#include "core/text/TextModel.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Selectable.h"

namespace zuviva {

void MessagePopupView::Describe(engine::ComponentDescription<MessagePopupView>& description) {
    description.Required("_ribbon", &MessagePopupView::_ribbon)
        .Required("_title", &MessagePopupView::_title)
        .Required("_description", &MessagePopupView::_description)
        .Required("_buttons", &MessagePopupView::_buttons)
        .Required("_close", &MessagePopupView::_close);
}

// Buttons are matched to slots by position, so the order in the settings is the order on screen.
void MessagePopupView::Initialize(const MessageSettings& settings, std::function<void()> onClose) {
    _ribbon->SetActive(!settings.title.empty());
    _title->SetText(settings.title);
    _description->SetText(settings.description);
    const auto slots = _buttons->Children();
    // Content fixes how many slots exist. With two slots and one button, slot 0 is shown and
    // filled and slot 1 is hidden; buttons beyond the last slot are not shown.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const bool used = i < settings.buttons.size();
        slots[i]->SetActive(used);
        if (!used)
            continue;
        if (auto label = slots[i]->FindDescendant("Label"))
            if (auto text = label->GetComponent<engine::ui::Text>())
                text->SetText(settings.buttons[i].caption);
        // The action is copied into the handler, because the settings are only borrowed for this
        // call and the click comes later.
        if (auto button = slots[i]->GetComponent<engine::ui::Button>())
            button->clicked.Subscribe(*this, [action = settings.buttons[i].action] {
                if (action)
                    action();
            });
    }
    _buttons->SetActive(!settings.buttons.empty());
    _close->SetActive(settings.closeButton);
    if (auto button = _close->GetComponent<engine::ui::Button>())
        button->clicked.Subscribe(*this, [onClose = std::move(onClose)] {
            if (onClose)
                onClose();
        });
}

// Reads the node's own flag, which Initialize sets from the settings; an unbound node counts as no
// close button.
bool MessagePopupView::HasCloseButton() const {
    return _close && _close->ActiveSelf();
}

void UpdateVersionPopup::Describe(engine::ComponentDescription<UpdateVersionPopup>& description) {
    description.Required("_updateButton", &UpdateVersionPopup::_updateButton)
        .Required("_closeButton", &UpdateVersionPopup::_closeButton);
}

void UpdateVersionPopup::Initialize(bool force, std::function<void()> onClose) {
    _force = force;
    _closeButton->SetActive(!force);
    if (auto button = _updateButton->GetComponent<engine::ui::Button>())
        button->clicked.Subscribe(*this, [this] { OnUpdateClick(); });
    if (auto button = _closeButton->GetComponent<engine::ui::Button>())
        button->clicked.Subscribe(*this, [onClose = std::move(onClose)] {
            if (onClose)
                onClose();
        });
}

void UpdateVersionPopup::OnUpdateClick() {
    if (Bg::HasC())
        Bg::C().versionController->OpenAppStore();
}

void TextKeysView::Describe(engine::ComponentDescription<TextKeysView>& description) {
    description.Required("_titleTxt", &TextKeysView::_titleTxt)
        .Required("_txt1", &TextKeysView::_txt1)
        .Required("_txt2", &TextKeysView::_txt2)
        .Required("_txt3", &TextKeysView::_txt3)
        .Required("titleKey", &TextKeysView::_titleKey)
        .Required("txt1Key", &TextKeysView::_txt1Key)
        .Required("txt2Key", &TextKeysView::_txt2Key)
        .Required("txt3Key", &TextKeysView::_txt3Key);
}

// The lookup runs on every enabling, so a popup shown again takes the texts the model holds then.
// The model has to exist by that time.
void TextKeysView::OnEnabled() {
    const TextModel& texts = *Bg::M().text;
    _titleTxt->SetText(texts.GetText(_titleKey));
    _txt1->SetText(texts.GetText(_txt1Key));
    _txt2->SetText(texts.GetText(_txt2Key));
    _txt3->SetText(texts.GetText(_txt3Key));
}

} // namespace zuviva
