#pragma once

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/PointerHandlers.h"
#include "ui/views/controls/ButtonDoubleClickProtection.h"

#include <string>

namespace zuviva {

/// Pointer feedback on a control: the hand pointer while over it, a slight scale on hover and press, and the
/// click protection for a button.
class ButtonsOverView : public engine::Component,
                        public engine::ui::PointerEnterHandler,
                        public engine::ui::PointerExitHandler {
public:
    enum class Click_State { Enter = 0, Exit = 1, ClickDown = 2, ClickUp = 3 };
    static constexpr const char* kHandCursor = "kit/hand";

    static void Describe(engine::ComponentDescription<ButtonsOverView>& description);
    /// Gives the button on the node, or else the first one beneath it, this feedback once; nothing without a button.
    static void AddTo(const engine::Ref<engine::Node>& node);

    bool Disabled() const { return disabled; }
    void SetDisabled(bool value) { disabled = value; }
    /// A negative delay is ignored; a delay turned on after the start has no effect.
    void SetClickProtectionDelay(float delayTime);
    bool IsInteractableNow() const;
    static void ForceNormalCursor();
    void OnPointerClick();
    void OnPointerClickUp();
    void HandlePointer(const std::string& cursor, Click_State state);
    void OnPointerEnter(engine::ui::PointerData& data) override;
    void OnPointerExit(engine::ui::PointerData& data) override;

    bool disabled = false;
    bool m_enable_scaling = false;
    float m_over_scale_factor = 1.02f;
    float m_click_scale_factor = 0.98f;
    float m_clickProtectionDelay = 1.5f;
    bool showAlsoOnUninteractables = false;
    bool isOver = false;
    bool IsProtecting() const { return _protection && _protection->IsLocked(); }

protected:
    void OnStart() override;
    void OnDisabled() override;

private:
    engine::Ref<engine::ui::Selectable> m_selectable;
    engine::Ref<ButtonDoubleClickProtection> _protection;
};

} // namespace zuviva
