#pragma once

#include "services/social/SignInButton.h"

namespace engine::ui {
class Text;
}

namespace zuviva {

/// The social network's connect or sign-out button: a caption, a gift that a first connect earns, and a wait
/// indicator that takes the caption's place while a sign-in runs.
class FacebookButton : public SignInButton {
public:
    enum class ButtonMode { Connect = 0, SignOut = 1, Waiting = 2 };

    static void Describe(engine::ComponentDescription<FacebookButton>& description);

    void SetMode(ButtonMode mode, bool showGift = false);
    ButtonMode Mode() const { return _mode; }

private:
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::Node> giftImage;
    ButtonMode _mode = ButtonMode::Connect;
};

} // namespace zuviva
