/*
 * Shows one avatar and reports a tap with its id, leaving the choice to whoever listens.
 */
#include "services/profile/SelectableAvatarView.h"

#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"

namespace zuviva {

std::string AvatarSpriteKey(std::string_view avatarId) {
    // The id is appended unchanged: "fox" gives "progression/avatars/fox".
    return "progression/avatars/" + std::string(avatarId);
}

void SelectableAvatarView::Describe(engine::ComponentDescription<SelectableAvatarView>& description) {
    description.Required("_image", &SelectableAvatarView::_image)
        .Required("_checker", &SelectableAvatarView::_checker)
        .Action("Press", &SelectableAvatarView::Press);
}

void SelectableAvatarView::SetAvatar(std::string avatarId) {
    _avatarId = std::move(avatarId);
    _image->SetSprite(AvatarSpriteKey(_avatarId));
}

void SelectableAvatarView::SetCheckerAndEffectState(bool selected) {
    _selected = selected;
    _checker->SetActive(selected);
}

void SelectableAvatarView::Press() {
    // A tap does not mark the avatar by itself; the mark changes only through
    // SetCheckerAndEffectState.
    AvatarPressed.Raise(_avatarId);
}

} // namespace zuviva
