/*
 * Runs a popup's life from Show to the end of its exit animation. Show takes the back key,
 * remembers the manager, activates the node and animates it in; Close stops the effects, gives up
 * the key and animates it out, after which the close delegate and then the manager are told.
 * Derived popups ask to be closed with HideThroughStack, which goes to the manager and does not
 * start the animation itself.
 */
#include "dormant/popups/PopupBase.h"

#include "dormant/popups/PopupManager.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/particles/ParticleEmitter.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "ui/geometry/SceneObjects.h"

namespace zuviva::legacy {

void PopupBase::Describe(engine::ComponentDescription<PopupBase>& description) {
    DescribePopupBase(description);
}

void OverlayPopupBase::Describe(engine::ComponentDescription<OverlayPopupBase>& description) {
    DescribePopupBase(description);
}

void PopupBase::OnCreated() {
    m_canvas_group = GetNode()->GetComponent<engine::ui::CanvasGroup>();
}

void PopupBase::OnStart() {
    // A second try, for a canvas group that was not there yet in OnCreated.
    if (!m_canvas_group)
        m_canvas_group = GetNode()->GetComponent<engine::ui::CanvasGroup>();
    if (auto close = SceneObjects::FindDeepChild(*GetNode(), "CloseButton"))
        if (auto button = close->GetComponent<engine::ui::Button>())
            _closeButtonListener.Add(button->clicked, [this] { CloseButtonClicked(); });
}

void PopupBase::OnDisabled() {
    // The key's handler captures this popup, so it is released on disabling and destruction as
    // well as in Close.
    _backKey.Release();
}

void PopupBase::OnDestroyed() {
    _backKey.Release();
    _closeButtonListener.Remove();
}

void PopupBase::Show(const engine::Ref<PopupManager>& manager) {
    GetNode()->SetLocalScale({1, 1, 1});
    _backKey.Register([this] { OnBackButtonClicked(); });
    // HideThroughStack and OnExitAnimDone reach the manager through this, so a hide request before
    // the first Show does nothing.
    m_manager = manager;
    GetNode()->SetActive(true);
    PlayOpenAnimation();
}

void PopupBase::PlayOpenAnimation() {
    const auto node = GetNode();
    // The start values are set at once because both tweens are delayed; otherwise the popup would
    // show at full size first. The fade ends at 0.4 seconds, and the scale, which overshoots
    // slightly, at 0.55.
    UpdatePopupAlpha(0);
    node->SetLocalScale({0, 0, 1});
    engine::Tweens::Scale(node, glm::vec3{1, 1, 1}, engine::Seconds(0.5))
        .SetDelay(engine::Seconds(0.05))
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { OnEnterAnimDone(); });
    engine::Tweens::To(
        *this, [this] { return Alpha(); }, [this](float value) { UpdatePopupAlpha(value); }, 1.0f, engine::Seconds(0.3))
        .SetDelay(engine::Seconds(0.1));
}

void PopupBase::Close() {
    HideAllParticles();
    // Released before the animation, so a back key pressed during the 0.25 second exit does not
    // reach this popup.
    _backKey.Release();
    PlayCloseAnimation();
}

void PopupBase::PlayCloseAnimation() {
    const auto node = GetNode();
    const engine::Seconds time(0.25);
    // A popup with a rectangle moves by its anchored position, another by its local one; both sink
    // 10 units. Only this move reports the end of the exit, not the fade.
    auto move = [&] {
        if (auto rect = node->GetComponent<engine::RectTransform>())
            return engine::Tweens::MoveAnchoredAxis(rect, engine::Axis::Y, rect->AnchoredPosition().y - 10, time);
        return engine::Tweens::MoveLocalAxis(node, engine::Axis::Y, node->LocalPosition().y - 10, time);
    }();
    move.SetEase(engine::Ease::OutCubic).OnComplete([this] { OnExitAnimDone(); });
    engine::Tweens::To(
        *this, [this] { return Alpha(); }, [this](float value) { UpdatePopupAlpha(value); }, 0.0f, time)
        .SetEase(engine::Ease::OutCubic);
}

void PopupBase::OnExitAnimDone() {
    // The manager comes last, and the popup is not touched after that call.
    if (m_close_delegate)
        m_close_delegate();
    if (auto manager = m_manager.Lock())
        manager->OnPopupClosed(*this);
}

void PopupBase::HideAllParticles() {
    engine::LogInfo("HideAllParticles on popup close");
    for (const auto& animator : GetNode()->GetComponentsInChildren<engine::Animator>(true))
        animator->SetEnabled(false);
    for (const auto& particles : GetNode()->GetComponentsInChildren<engine::ParticleEmitter>(true))
        particles->GetNode()->SetActive(false);
}

void PopupBase::UpdatePopupAlpha(float value) {
    if (m_canvas_group)
        m_canvas_group->SetAlpha(value);
}

float PopupBase::Alpha() const {
    // Without a canvas group the popup counts as opaque and UpdatePopupAlpha does nothing, so the
    // fades run without effect while the scale and move still play.
    return m_canvas_group ? m_canvas_group->Alpha() : 1.0f;
}

void PopupBase::HideThroughStack() {
    if (auto manager = m_manager.Lock())
        manager->HidePopup();
}

} // namespace zuviva::legacy
