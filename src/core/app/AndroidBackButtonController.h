#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/app/BgController.h"
#include "engine/scene/Component.h"

namespace zuviva {

/// Watches the back key (Escape) each frame while enabled and tells its controller.
class AndroidBackButtonListener final : public engine::Component {
public:
    engine::Event<> BackButtonClicked;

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

    void Initialize() override;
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

} // namespace zuviva
