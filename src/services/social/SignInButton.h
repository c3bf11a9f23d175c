#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
}

namespace zuviva {

/// What the sign-in buttons share: a button, the node's own unless the template names another, whose caption is
/// dimmed while it takes no taps, and a wait indicator that shows only while a sign-in runs.
class SignInButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> Button() const;
    engine::Ref<engine::Node> WaitingIndicator() const { return waitingIndicator; }

    bool Interactable() const;
    void SetInteractable(bool interactable);

protected:
    template <typename T>
    static void DescribeShared(engine::ComponentDescription<T>& description) {
        description.Field("button", static_cast<engine::Ref<engine::ui::Button> T::*>(&SignInButton::button))
            .Field("waitingIndicator", static_cast<engine::Ref<engine::Node> T::*>(&SignInButton::waitingIndicator));
    }
    void OnCreated() override;
    void ShowWaiting(bool waiting);

private:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::Node> waitingIndicator;
};

} // namespace zuviva
