/*
 * Turns engine callbacks for activation, destruction, app quit and pointer input into events and
 * callbacks that other code can subscribe to. The activation and destroy notifiers pass a
 * reference to themselves. Quit notifiers register in a shared list of weak pointers when created,
 * and NotifyQuit drains that list. A release travels from the handler that took the press to the
 * PointerUpHandler on the same node.
 */
#include "ui/widgets/Notifiers.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace zuviva {
namespace {

std::vector<std::weak_ptr<ApplicationQuitNotifier>>& QuitNotifiers() {
    static std::vector<std::weak_ptr<ApplicationQuitNotifier>> notifiers;
    return notifiers;
}

template <typename T>
engine::Ref<T> SelfRef(T& self) {
    return engine::Ref<T>(std::static_pointer_cast<T>(self.SharedFromThis()));
}

} // namespace

void ActivationNotifier::OnEnabled() {
    auto node = GetNode().Lock();
    if (!node || !node->ActiveInHierarchy()) {
        engine::LogError("ActivationNotifier should not be enabled via code");
        return;
    }
    onObjectActivated.Raise(SelfRef(*this));
    engine::LogInfo("Activated! {}", DebugName());
}

// A node still active here means that the component alone was switched off, which is logged and
// raises nothing. A pending destroy is let through, so destroying a visible notifier also reports
// deactivation.
void ActivationNotifier::OnDisabled() {
    auto node = GetNode().Lock();
    if (node && node->ActiveInHierarchy() && !IsDestroyRequested()) {
        engine::LogError("ActivationNotifier should not be disabled via code");
        return;
    }
    onObjectDeactivated.Raise(SelfRef(*this));
    engine::LogInfo("Deactivated! {}", DebugName());
}

void DestroyNotifier::OnDestroyed() {
    onDestroy.Raise(SelfRef(*this));
    onDestroy.Clear();
}

void ApplicationQuitNotifier::OnCreated() {
    QuitNotifiers().push_back(std::static_pointer_cast<ApplicationQuitNotifier>(SharedFromThis()));
}

void ApplicationQuitNotifier::NotifyQuit() {
    // Swapping the list out first means a handler that creates a notifier cannot disturb this
    // loop, and a second call finds only notifiers registered since.
    auto notifiers = std::exchange(QuitNotifiers(), {});
    for (const auto& weak : notifiers)
        if (auto notifier = weak.lock()) {
            notifier->onApplicationQuit.Raise();
            notifier->onApplicationQuit.Clear();
        }
}

void PointerDownHandler::Describe(engine::ComponentDescription<PointerDownHandler>& description) {
    description.Field("onPress", &PointerDownHandler::_onPress);
}

void PointerDownHandler::OnPointerDown(engine::ui::PointerData&) {
    // Only the primary pointer reaches here: the engine hands secondary buttons to nobody.
    if (!IsActiveAndEnabled())
        return;
    // Runs over a copy, because a callback may add or remove listeners; such changes count from
    // the next press.
    auto callbacks = _onDownCallback;
    for (const auto& callback : callbacks)
        callback();
    if (_onPress)
        _onPress();
}

void PointerDownHandler::OnPointerUp(engine::ui::PointerData& data) {
    auto node = GetNode().Lock();
    // The namespace is spelled out because the plain name would find the engine interface this
    // class inherits.
    if (auto up = node ? node->GetComponent<zuviva::PointerUpHandler>().Lock() : nullptr)
        up->OnPointerUp(data);
}

void PointerUpHandler::Describe(engine::ComponentDescription<PointerUpHandler>& description) {
    description.Field("onUp", &PointerUpHandler::_onUp);
}

void PointerUpHandler::OnPointerUp(engine::ui::PointerData&) {
    onUp.Raise();
    if (_onUp)
        _onUp();
}

} // namespace zuviva
