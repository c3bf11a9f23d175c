#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/controls/Selectable.h"

namespace zuviva {

/// Marks a popup's close button, which the popup wires to its own close. While it is enabled the device's back key
/// presses it, ahead of the handlers registered before it.
class CloseButton : public engine::Component {
public:
    /// Where back handlers are registered; the app's back-key controller installs it.
    struct BackKey {
        std::function<std::uint64_t(std::function<void()>)> subscribe;
        std::function<void(std::uint64_t)> unsubscribe;
    };
    static void SetBackKey(BackKey backKey);

    /// The button on the same node, looked up once.
    engine::Ref<engine::ui::Button> Button();
    /// Presses the button when a tap could: interactable, active and hit by touches.
    void OnBackKey();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Ref<engine::ui::Button> _button;
    std::uint64_t _backHandler = 0;
};

} // namespace zuviva
