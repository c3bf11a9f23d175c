/*
 * Readies a button by comparing the player's level with a required one: at or above it the lock is
 * hidden and the click wired, below it the lock shows the level needed.
 */
#include "ui/views/controls/LockedButton.h"

#include "engine/scene/Node.h"

namespace zuviva {

void LockedButton::Describe(engine::ComponentDescription<LockedButton>& description) {
    description.Required("_btn", &LockedButton::_btn)
        .Required("_lockContainer", &LockedButton::_lockContainer)
        .Required("_lockText", &LockedButton::_lockText);
}

void LockedButton::Initialize(std::string btnText, int levelNeeded, std::function<void()> onClick) {
    if (!btnText.empty())
        if (auto label = _btn->GetNode()->GetComponentInChildren<engine::ui::Text>(true))
            label->SetText(btnText);
    // With no level source installed the level counts as 0, so only a requirement of 0 or less
    // unlocks.
    const int level = playerLevel ? playerLevel() : 0;
    if (level >= levelNeeded) {
        _lockContainer->SetActive(false);
        // Earlier listeners go first, so a repeated call does not leave two callbacks on one
        // click.
        RemoveListeners();
        if (onClick)
            _listeners.Add(_btn->clicked, [onClick] { onClick(); });
        _btn->SetInteractable(true);
        return;
    }
    _lockContainer->SetActive(true);
    _btn->SetInteractable(false);
    _lockText->SetText(std::to_string(levelNeeded));
}

} // namespace zuviva
