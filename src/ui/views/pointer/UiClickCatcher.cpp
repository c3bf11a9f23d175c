/*
 * Turns a click into the result of a task. WaitForClick stores a completion source and makes the
 * graphic catch touches; a click or a cancellation then completes that source. Both first stop the
 * catching and drop the token's registration, so code resumed by the completion can arm a new wait
 * without having it switched off again.
 */
#include "ui/views/pointer/UiClickCatcher.h"

#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"

namespace zuviva {

namespace {

// Held weakly, so the catcher still dies with its scene, and Current then gives an empty
// reference.
std::weak_ptr<UiClickCatcher>& CurrentCatcher() {
    static std::weak_ptr<UiClickCatcher> current;
    return current;
}

} // namespace

engine::Ref<UiClickCatcher> UiClickCatcher::Current() {
    return engine::Ref<UiClickCatcher>(CurrentCatcher().lock());
}

void UiClickCatcher::OnStart() {
    CurrentCatcher() = std::static_pointer_cast<UiClickCatcher>(SharedFromThis());
    _graphic = GetNode()->GetComponent<engine::ui::Graphic>();
    // A flow may have armed the catcher before it started; that wait must keep catching.
    if (!IsWaiting())
        SetCatching(false);
}

void UiClickCatcher::SetCatching(bool catching) {
    if (!_graphic)
        _graphic = GetNode()->GetComponent<engine::ui::Graphic>();
    if (_graphic)
        _graphic->SetRaycastTarget(catching);
}

bool UiClickCatcher::IsWaiting() const {
    return _clickUTCS && !_clickUTCS->IsDone();
}

engine::Task<engine::ui::PointerData> UiClickCatcher::WaitForClick(engine::CancellationToken cancellationToken,
                                                                   engine::Ref<engine::Node> blocker) {
    _blocker = std::move(blocker);
    // The previous token must lose its hold before the new wait is stored.
    _registration.Reset();
    engine::TaskCompletionSource<engine::ui::PointerData> wait;
    _clickUTCS = wait;
    SetCatching(true);
    // Registered last, so that a cancellation finds the wait already stored and the graphic
    // already catching.
    _registration = cancellationToken.Register([self = engine::Ref<UiClickCatcher>::From(*this), wait]() mutable {
        // Only the wait this token was given for; a later wait has its own.
        if (auto catcher = self.Lock(); catcher && catcher->_clickUTCS && !wait.IsDone())
            catcher->CancelWaitForClick();
    });
    auto task = wait.GetTask();
    auto data = co_await task;
    co_return data;
}

void UiClickCatcher::CancelWaitForClick() {
    SetCatching(false);
    _registration.Reset();
    if (_clickUTCS)
        _clickUTCS->SetCanceled();
}

void UiClickCatcher::OnPointerClick(engine::ui::PointerData& data) {
    if (auto blocker = _blocker.Lock()) {
        if (auto canvas = blocker->GetComponentInParent<engine::ui::Canvas>()) {
            // Only what lies in the blocker's region counts: the catcher itself may share its canvas.
            std::vector<std::shared_ptr<engine::Node>> inside;
            for (const auto& hit :
                 engine::Service<engine::ui::Ui>().Events().RaycastCanvas(*canvas.Lock(), data.position))
                for (auto node = hit.node.Lock(); node; node = node->Parent().Lock())
                    if (node == blocker) {
                        // A hit counts once the blocker turns up among its ancestors or is the hit
                        // node itself; the node that was hit is kept, not the blocker.
                        inside.push_back(hit.node.Lock());
                        break;
                    }
            if (!inside.empty()) {
                for (const auto& node : inside) {
                    auto handler = node->GetComponentInParent<engine::ui::PointerClickHandler>();
                    // The search upwards can end at this catcher, and forwarding to itself would
                    // call this method again without end.
                    if (!handler || handler.get() == static_cast<engine::ui::PointerClickHandler*>(this))
                        continue;
                    // Each handler gets its own copy naming the node hit in its region, so the
                    // caller's data stays unchanged.
                    auto forwarded = data;
                    forwarded.hit = engine::Ref<engine::Node>(node);
                    handler->OnPointerClick(forwarded);
                }
                // The wait stays armed after a click inside the region, even if no control there
                // took it.
                return;
            }
        }
    }
    SetCatching(false);
    _registration.Reset();
    if (_clickUTCS)
        _clickUTCS->SetResult(data);
}

} // namespace zuviva
