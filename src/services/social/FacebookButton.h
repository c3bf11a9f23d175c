#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace zuviva {

/// The social network's connect or sign-out button: a caption, a gift that a first connect earns, and a wait
/// indicator that takes the caption's place while a sign-in runs.
class FacebookButton : public engine::Component {
public:
    enum class ButtonMode { Connect = 0, SignOut = 1, Waiting = 2 };

    static void Describe(engine::ComponentDescription<FacebookButton>& description);

    void SetMode(ButtonMode mode, bool showGift = false);
    ButtonMode Mode() const { return _mode; }

    bool Interactable() const;
    /// Whether the button takes taps; its caption is dimmed while it does not.
    void SetInteractable(bool interactable);

    /// The node's own button unless the template names another.
    engine::Ref<engine::ui::Button> Button() const;
    engine::Ref<engine::Node> WaitingIndicator() const { return waitingIndicator; }

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::Node> giftImage;
    engine::Ref<engine::Node> waitingIndicator;
    ButtonMode _mode = ButtonMode::Connect;
};

} // namespace zuviva
