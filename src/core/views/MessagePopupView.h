#pragma once

#include "core/app/AppPopups.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

namespace zuviva {

/// The generic message popup: a title on the ribbon, a text, up to two buttons and a close button.
class MessagePopupView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MessagePopupView>& description);

    /// Fills the popup; `onClose` runs when its close button is pressed.
    void Initialize(const MessageSettings& settings, std::function<void()> onClose);
    bool HasCloseButton() const;

private:
    engine::Ref<engine::Node> _ribbon;
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _description;
    engine::Ref<engine::Node> _buttons;
    engine::Ref<engine::Node> _close;
};

/// Sends the player to the store for a newer version; only an update that is not forced can be closed.
class UpdateVersionPopup final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<UpdateVersionPopup>& description);

    void Initialize(bool force, std::function<void()> onClose);
    void OnUpdateClick();

private:
    engine::Ref<engine::Node> _updateButton;
    engine::Ref<engine::Node> _closeButton;
    bool _force = false;
};

/// A popup whose texts are looked up by key when it is shown.
class TextKeysView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TextKeysView>& description);

protected:
    void OnEnabled() override;

private:
    engine::Ref<engine::ui::Text> _titleTxt;
    engine::Ref<engine::ui::Text> _txt1;
    engine::Ref<engine::ui::Text> _txt2;
    engine::Ref<engine::ui::Text> _txt3;
    std::string _titleKey;
    std::string _txt1Key;
    std::string _txt2Key;
    std::string _txt3Key;
};

} // namespace zuviva
