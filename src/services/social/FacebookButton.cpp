/*
 * Switches the caption, gift, wait indicator and interactability together for each mode, and
 * tolerates a button that has no caption or gift.
 */
#include "services/social/FacebookButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace zuviva {

void FacebookButton::Describe(engine::ComponentDescription<FacebookButton>& description) {
    DescribeShared(description);
    description.Field("text", &FacebookButton::text).Field("giftImage", &FacebookButton::giftImage);
}

void FacebookButton::SetMode(ButtonMode mode, bool showGift) {
    _mode = mode;
    if (text)
        text->GetNode()->SetActive(mode != ButtonMode::Waiting);
    ShowWaiting(mode == ButtonMode::Waiting);
    if (giftImage)
        giftImage->SetActive(mode == ButtonMode::Connect && showGift);
    SetInteractable(mode != ButtonMode::Waiting);
    // Waiting sets no text, so the hidden caption keeps its old words until Connect or SignOut
    // replaces them.
    if (text && mode == ButtonMode::SignOut)
        text->SetText("sign out");
    if (text && mode == ButtonMode::Connect)
        text->SetText("connect");
}

} // namespace zuviva
