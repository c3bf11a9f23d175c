/*
 * Routes the back key to one handler at a time, the newest one still registered. A listener
 * component hears the key from the UI service and raises an event, and the controller passes it to
 * the last entry of its list. The listener is switched on by a subscription and off when the last
 * handler leaves. Close buttons reach the controller through a hook set in Initialize and cleared
 * in Dispose, while screens use BackKeyHandler.
 */
#include "core/app/shell/AndroidBackButtonController.h"

#include <algorithm>

#include "core/app/Bg.h"
#include "core/app/startup/BgInitParams.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "ui/popups/base/CloseButton.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {

void AndroidBackButtonListener::OnEnabled() {
    _subscription = engine::Service<engine::ui::Ui>().backPressed.Subscribe(*this, [this] {
        // With no isActive set, each press counts. The check is made at the press, not when
        // subscribing.
        if (!isActive || isActive())
            BackButtonClicked.Raise();
    });
}

void AndroidBackButtonListener::OnDisabled() {
    engine::Service<engine::ui::Ui>().backPressed.Unsubscribe(_subscription);
}

void AndroidBackButtonController::Initialize() {
    Initialize(Bg::initParams().controllersRoot, [] { return Bg::isActive(); });
}

void AndroidBackButtonController::Initialize(const engine::Ref<engine::Node>& parent, std::function<bool()> isActive) {
    // Handlers from an earlier set-up are dropped, but ids keep counting, so an old id cannot
    // match a new handler.
    _subscribers.clear();
    auto node = engine::Node::Create("AndroidBackButtonListener", parent);
    _listener = node->AddComponent<AndroidBackButtonListener>();
    _listener->isActive = std::move(isActive);
    _listener->BackButtonClicked.Subscribe(*this, [this] { OnBackButtonClicked(); });
    auto self = engine::Ref<AndroidBackButtonController>::From(*this);
    CloseButton::SetBackKey({.subscribe = [self](std::function<void()> handler) -> HandlerId {
                                 return self ? self->Subscribe(std::move(handler)) : 0;
                             },
                             .unsubscribe =
                                 [self](HandlerId id) {
                                     if (self)
                                         self->Unsubscribe(id);
                                 }});
}

void AndroidBackButtonController::Dispose() {
    // The hook goes first, so close buttons can no longer reach this controller while its listener
    // is taken down.
    CloseButton::SetBackKey({});
    if (auto listener = _listener.Lock()) {
        if (auto node = listener->GetNode().Lock())
            node->Destroy();
    }
    _listener = {};
}

AndroidBackButtonController::HandlerId AndroidBackButtonController::Subscribe(std::function<void()> handler) {
    if (!_listener)
        return 0;
    // Ids start at 1, which leaves 0 to mean not registered.
    const HandlerId id = _nextId++;
    _subscribers.emplace_back(id, std::move(handler));
    _listener->SetEnabled(true);
    return id;
}

void AndroidBackButtonController::Unsubscribe(HandlerId id) {
    if (!_listener)
        return;
    // Handlers may leave in any order: with 1, 2 and 3 registered, removing 2 leaves 3 on top, and
    // removing 3 then gives the key to 1. An unknown id is ignored.
    auto found = std::ranges::find(_subscribers, id, &std::pair<HandlerId, std::function<void()>>::first);
    if (found != _subscribers.end())
        _subscribers.erase(found);
    _listener->SetEnabled(!_subscribers.empty());
}

void AndroidBackButtonController::OnBackButtonClicked() {
    if (_subscribers.empty())
        return;
    // The connection-lost popup cannot be backed out of.
    if (auto queue = BgPopupManager::Current(); queue && queue->TryGetActivePopup(PopupType::Disconnect))
        return;
    // A copy: the handler may subscribe or unsubscribe.
    auto handler = _subscribers.back().second;
    if (handler)
        handler();
}

void BackKeyHandler::Register(std::function<void()> handler) {
    // The old handler leaves first, since its id is about to be overwritten and could not be
    // removed later.
    Release();
    if (!Bg::HasC() || !Bg::C().BackButtonController)
        return;
    _controller = Bg::C().BackButtonController;
    // A disposed controller returns 0, so IsRegistered stays false.
    _id = Bg::C().BackButtonController->Subscribe(std::move(handler));
}

void BackKeyHandler::Release() {
    if (auto controller = _controller.lock(); controller && _id != 0)
        controller->Unsubscribe(_id);
    _controller.reset();
    _id = 0;
}

} // namespace zuviva
