/*
 * Gives a control its hover and press feedback and sets up click protection for buttons. Pointer
 * events and the two described actions all go through HandlePointer, which sets the pointer's
 * picture and then the node's scale. OnStart finds or adds the protection, and OnDisabled undoes
 * both the lock and the hover.
 */
#include "ui/views/controls/ButtonsOverView.h"

#include "engine/scene/Node.h"
#include "ui/views/pointer/PointerCursor.h"

namespace zuviva {

void ButtonsOverView::Describe(engine::ComponentDescription<ButtonsOverView>& description) {
    description.Field("disabled", &ButtonsOverView::disabled)
        .Field("m_enable_scaling", &ButtonsOverView::m_enable_scaling)
        .Field("m_over_scale_factor", &ButtonsOverView::m_over_scale_factor)
        .Field("m_click_scale_factor", &ButtonsOverView::m_click_scale_factor)
        .Field("m_clickProtectionDelay", &ButtonsOverView::m_clickProtectionDelay)
        .Field("showAlsoOnUninteractables", &ButtonsOverView::showAlsoOnUninteractables)
        .Action("OnPointerClick", &ButtonsOverView::OnPointerClick)
        .Action("OnPointerClickUp", &ButtonsOverView::OnPointerClickUp);
}

void ButtonsOverView::AddTo(const engine::Ref<engine::Node>& node) {
    if (!node)
        return;
    auto button = node->GetComponent<engine::ui::Button>();
    if (!button)
        button = node->GetComponentInChildren<engine::ui::Button>(true);
    if (!button)
        return;
    // The feedback goes on the button's own node, which may lie below the one passed in; an
    // existing one is kept as it is.
    const auto target = button->GetNode();
    if (!target->GetComponent<ButtonsOverView>())
        target->AddComponent<ButtonsOverView>();
}

void ButtonsOverView::SetClickProtectionDelay(float delayTime) {
    if (delayTime < 0)
        return;
    m_clickProtectionDelay = delayTime;
    // Reaches the protection from its next lock on; a wait already running keeps the length it
    // began with.
    if (_protection)
        _protection->m_clickProtectionDelay = delayTime;
}

void ButtonsOverView::OnStart() {
    auto node = GetNode();
    m_selectable = node->GetComponent<engine::ui::Selectable>();
    // One protection serves both: the button's own, when the template has one.
    if (node->GetComponent<engine::ui::Button>() && m_clickProtectionDelay > 0) {
        _protection = node->GetComponent<ButtonDoubleClickProtection>();
        // A protection from the template keeps its own delay and disable setting; only one added
        // here takes this component's delay.
        if (!_protection) {
            _protection = node->AddComponent<ButtonDoubleClickProtection>();
            _protection->m_clickProtectionDelay = m_clickProtectionDelay;
            _protection->waitSurvivesDisable = true;
        }
    }
}

void ButtonsOverView::OnDisabled() {
    // Hiding the button ends its block: shown again, it takes the next tap.
    if (IsProtecting())
        _protection->EndLock();
    // Stands in for the pointer's exit, so that a control hidden under the pointer leaves neither
    // the hand nor a changed scale behind.
    if (isOver) {
        HandlePointer({}, Click_State::Exit);
        isOver = false;
    }
}

bool ButtonsOverView::IsInteractableNow() const {
    return m_selectable && m_selectable->IsInteractable();
}

void ButtonsOverView::ForceNormalCursor() {
    PointerCursor::SetDefault();
}

void ButtonsOverView::OnPointerEnter(engine::ui::PointerData&) {
    if (!GetNode()->ActiveInHierarchy() || disabled)
        return;
    // A node without a selectable still gets the feedback; a locked one only when
    // `showAlsoOnUninteractables` is set.
    if (m_selectable && !m_selectable->IsInteractable() && !showAlsoOnUninteractables)
        return;
    HandlePointer(kHandCursor, Click_State::Enter);
    isOver = true;
}

void ButtonsOverView::OnPointerExit(engine::ui::PointerData&) {
    HandlePointer({}, Click_State::Exit);
    isOver = false;
}

void ButtonsOverView::OnPointerClick() {
    HandlePointer(kHandCursor, Click_State::ClickDown);
}

void ButtonsOverView::OnPointerClickUp() {
    HandlePointer(kHandCursor, Click_State::ClickUp);
}

void ButtonsOverView::HandlePointer(const std::string& cursor, Click_State state) {
    // An exit passes even when disabled, so a control disabled while hovered can still return to
    // normal.
    if (disabled && state != Click_State::Exit)
        return;
    PointerCursor::Set(cursor);
    if (!m_enable_scaling)
        return;
    // With the default factors, entering gives 1.02 and pressing 0.98, while release and exit both
    // give 1, so a released control stays at 1 until the pointer enters again. The value replaces
    // the node's local scale rather than multiplying it.
    float scale = 1;
    if (state == Click_State::Enter)
        scale = m_over_scale_factor;
    else if (state == Click_State::ClickDown)
        scale = m_click_scale_factor;
    GetNode()->SetLocalScale(glm::vec3(scale));
}

} // namespace zuviva
