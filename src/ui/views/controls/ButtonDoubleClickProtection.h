#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"

namespace zuviva {

/// Keeps a button from being pressed twice in quick succession: each click locks it for a delay of game time.
/// The lock is a canvas group of its own, so lifting it never undoes a lock that the app set meanwhile. With
/// `waitSurvivesDisable` the lock runs on while the button is hidden; without, hiding ends it and showing the button
/// again unlocks it.
class ButtonDoubleClickProtection : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ButtonDoubleClickProtection>& description);

    engine::Ref<engine::ui::Button> Button();
    bool IsLocked() const;
    /// The lock of one click.
    engine::Task<> DoubleClickProtection();
    /// Cuts a running lock short.
    void EndLock();

    float m_clickProtectionDelay = 1.5f;
    bool waitSurvivesDisable = false;

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetLocked(bool locked);

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::CanvasGroup> _block;
    engine::CancellationSource _wait;
};

} // namespace zuviva
