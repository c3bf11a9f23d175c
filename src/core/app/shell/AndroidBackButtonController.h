#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/app/BgController.h"
#include "engine/scene/Component.h"

namespace zuviva {

/// Watches the back key (Escape) each frame while enabled and tells its controller.
class AndroidBackButtonListener final : public engine::Component {
public:
    engine::Event<> BackButtonClicked;
    /// Whether the app is in front; a key pressed while it is not goes unheard.
    std::function<bool()> isActive;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::uint64_t _subscription = 0;
};

/// Hands the back key to the most recently registered back handler: the lobby, a popup's close button, a screen.
class AndroidBackButtonController final : public engine::Object, public IInitializable, public IDisposable {
public:
    using HandlerId = std::uint64_t;

    /// Puts the key's listener under the controllers root.
    void Initialize() override;
    /// Puts the key's listener under `parent`, hearing the key only while `isActive` holds.
    void Initialize(const engine::Ref<engine::Node>& parent, std::function<bool()> isActive);
    void Dispose() override;
    /// A handler on top of the others; 0 when the controller has been disposed.
    HandlerId Subscribe(std::function<void()> handler);
    void Unsubscribe(HandlerId id);
    std::size_t HandlerCount() const { return _subscribers.size(); }

private:
    void OnBackButtonClicked();

    std::vector<std::pair<HandlerId, std::function<void()>>> _subscribers;
    engine::Ref<AndroidBackButtonListener> _listener;
    HandlerId _nextId = 1;
};

/// One back handler of a screen, registered while the screen wants the key: `Register` replaces the previous one,
/// `Release` and the destructor take it away. Safe before the controller root exists and after it is gone.
class BackKeyHandler {
public:
    BackKeyHandler() = default;
    BackKeyHandler(const BackKeyHandler&) = delete;
    BackKeyHandler& operator=(const BackKeyHandler&) = delete;
    ~BackKeyHandler() { Release(); }

    void Register(std::function<void()> handler);
    void Release();
    bool IsRegistered() const { return _id != 0; }

private:
    std::weak_ptr<AndroidBackButtonController> _controller;
    AndroidBackButtonController::HandlerId _id = 0;
};

} // namespace zuviva
