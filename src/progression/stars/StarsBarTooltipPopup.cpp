/*
 * Runs the tooltip from opening to destruction. `Open` builds and fills the bar, grows and fades
 * the node in, waits for a click and then starts `Close`, which plays the reverse and destroys the
 * node. The close triggers hooked up in `OnStart` lead to the same `Close`, and `_isClosing` makes
 * the first call win.
 */
#include "progression/stars/StarsBarTooltipPopup.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "progression/stars/StarsBarView.h"
#include "ui/views/pointer/UiClickCatcher.h"

namespace zuviva {

void StarsBarTooltipPopup::Describe(engine::ComponentDescription<StarsBarTooltipPopup>& description) {
    description.Required("_bar", &StarsBarTooltipPopup::_bar).Field("_duration", &StarsBarTooltipPopup::_duration);
}

void StarsBarTooltipPopup::OnStart() {
    if (!closeTriggers)
        return;
    // Captures a reference that is checked on use, so a trigger that fires after the tooltip is
    // gone does nothing.
    _releaseTriggers = closeTriggers([self = engine::Ref<StarsBarTooltipPopup>::From(*this)] {
        if (self)
            std::ignore = self->Close();
    });
}

void StarsBarTooltipPopup::OnDestroyed() {
    // The member is emptied before the call, so the release runs at most once.
    if (auto release = std::exchange(_releaseTriggers, {}))
        release();
}

engine::Task<> StarsBarTooltipPopup::Open(StarsBarData barData, bool shouldAnimate,
                                          engine::CancellationToken cancellationToken) {
    // The wait ends when the caller cancels or when this component is destroyed, whichever comes
    // first.
    const auto token = engine::CancellationToken::Linked({cancellationToken, DestroyToken()});
    _bar->Initialize(barData, false);
    _bar->FillBar(shouldAnimate, 0);
    auto node = GetNode();
    node->SetLocalScale(glm::vec3(0.8f, 0.8f, 1));
    std::ignore = engine::Tweens::Scale(node, 1, engine::Seconds(_duration)).SetEase(engine::Ease::OutBack);
    if (auto group = node->GetComponent<engine::ui::CanvasGroup>()) {
        group->SetAlpha(0);
        std::ignore = engine::Tweens::Fade(group, 1, engine::Seconds(_duration));
    }
    auto catcher = UiClickCatcher::Current();
    if (!catcher) {
        engine::LogError("[StarsBarTooltipPopup] no click catcher: the tooltip closes at once");
    } else {
        co_await catcher->WaitForClick(token);
    }
    std::ignore = Close();
}

engine::Task<> StarsBarTooltipPopup::Close() {
    if (_isClosing)
        co_return;
    // Set before the first wait, so a click and a trigger close together cannot start two
    // closings.
    _isClosing = true;
    auto node = GetNode();
    std::ignore = engine::Tweens::Scale(node, 0.8f, engine::Seconds(_duration)).SetEase(engine::Ease::InQuad);
    if (auto group = node->GetComponent<engine::ui::CanvasGroup>())
        std::ignore = engine::Tweens::Fade(group, 0, engine::Seconds(_duration));
    // Lasts as long as the two tweens, 0.15 seconds by default, so the node is destroyed once they
    // have had their time.
    co_await engine::Delay(engine::Seconds(_duration), DestroyToken());
    node->Destroy();
}

void StarsBarTooltipPopup::UpdateBar(const StarsBarData& newBarData) {
    _bar->UpdateBarView(newBarData);
}

} // namespace zuviva
