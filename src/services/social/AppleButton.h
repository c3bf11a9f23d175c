#pragma once

#include "services/social/SignInButton.h"

namespace zuviva {

/// The Sign in with Apple button: gone once the player is signed in, and showing a wait indicator beside its caption
/// while a sign-in runs.
class AppleButton : public SignInButton {
public:
    enum class ButtonMode { Connect = 0, Connected = 1, Waiting = 2 };

    static void Describe(engine::ComponentDescription<AppleButton>& description);

    /// `showGift` is there to match the social network's button; this one has no gift.
    void SetMode(ButtonMode mode, bool showGift = false);
    ButtonMode Mode() const { return _mode; }

private:
    ButtonMode _mode = ButtonMode::Connect;
};

} // namespace zuviva
