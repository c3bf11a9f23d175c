#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
}

namespace zuviva {

/// The Sign in with Apple button: gone once the player is signed in, and showing a wait indicator beside its caption
/// while a sign-in runs.
class AppleButton : public engine::Component {
public:
    enum class ButtonMode { Connect = 0, Connected = 1, Waiting = 2 };

    static void Describe(engine::ComponentDescription<AppleButton>& description);

    /// `showGift` is there to match the social network's button; this one has no gift.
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
    engine::Ref<engine::Node> waitingIndicator;
    ButtonMode _mode = ButtonMode::Connect;
};

} // namespace zuviva
