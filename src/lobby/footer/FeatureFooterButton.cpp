/*
 * Holds what the footer's feature buttons share: the level check, the locked and unlocked looks,
 * and the answers that goods flying to a button need. The set-up methods only apply a look;
 * neither asks IsLocked, so the caller picks the one that fits. Both go through the same small
 * setters, which skip a part that is not set.
 */
#include "lobby/footer/FeatureFooterButton.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/anim/animator/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {

namespace {

constexpr glm::vec4 UNLOCKED_COLOR{1, 1, 1, 1};
constexpr glm::vec4 LOCKED_COLOR{0.55f, 0.58f, 0.7f, 1};

} // namespace

bool FeatureFooterButton::IsLocked() const {
    // The minimum level itself unlocks: with a minimum of 8, level 7 is locked and level 8 is not.
    return Bg::M().player->level() < MinLevel();
}

bool FeatureFooterButton::isActive() const {
    const auto node = GetNode();
    if (!node || !node->ActiveInHierarchy())
        return false;
    const auto& active = Bg::C().popups->ActivePopup();
    if (!active)
        return true;
    // Goods from a purchase may land while its popup is up, but any other popup, or the feature's
    // own view on top, turns them away.
    return !FeatureViewShown() && active.As<PurchaseSuccessfulPopup>();
}

glm::vec2 FeatureFooterButton::targetPosition() const {
    const auto node = GetNode();
    if (!node)
        return {};
    const auto position = node->WorldPosition();
    return {position.x, position.y};
}

void FeatureFooterButton::SetText(const std::string& text) {
    if (_text)
        _text->SetText(text);
}

void FeatureFooterButton::ShowNode(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

void FeatureFooterButton::SetInteractable(bool interactable) {
    if (_button)
        _button->SetInteractable(interactable);
}

void FeatureFooterButton::SetupLock() {
    SetInteractable(false);
    SetText(std::string(BANNER_UNLOCKS_AT_LEVEL_TXT) + std::to_string(MinLevel()));
    ShowNode(_lockParent, true);
    SetIconWhiteness(true);
}

// Leaves the label as it is, so after SetupLock the caller still has to replace the unlock words
// with SetText.
void FeatureFooterButton::SetupUnlocked() {
    SetInteractable(true);
    ShowNode(_lockParent, false);
    SetIconWhiteness(false);
}

void FeatureFooterButton::SetIconWhiteness(bool locked) {
    if (_icon)
        _icon->SetColor(locked ? LOCKED_COLOR : UNLOCKED_COLOR);
}

void FeatureFooterButton::PlayIndicatorState(bool wiggle) {
    if (const auto node = GetNode())
        if (auto animator = node->GetComponentInChildren<engine::Animator>())
            animator->Play(wiggle ? "wiggle" : "idle");
}

} // namespace zuviva
