#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerHandlers.h"

#include <functional>
#include <vector>

namespace zuviva {

/// Tells code that is no component when its node is shown or hidden. Only the node's activation counts: switching
/// the notifier itself on or off from code is a mistake that it reports.
class ActivationNotifier : public engine::Component {
public:
    engine::Event<engine::Ref<ActivationNotifier>> onObjectActivated;
    engine::Event<engine::Ref<ActivationNotifier>> onObjectDeactivated;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Tells code that is no component when its node goes. Each handler hears it once.
class DestroyNotifier : public engine::Component {
public:
    engine::Event<engine::Ref<DestroyNotifier>> onDestroy;

protected:
    void OnDestroyed() override;
};

/// Tells code that is no component when the app quits, such as the game connection that says goodbye.
class ApplicationQuitNotifier : public engine::Component {
public:
    engine::Event<> onApplicationQuit;
    /// Raises every live notifier once; the app's quit path calls it.
    static void NotifyQuit();

protected:
    void OnCreated() override;
};

/// Calls back when the primary pointer goes down on its element, while it is on. Code adds listeners; content
/// wires `onPress`. The engine hands a press's release to whoever took the press, so this passes it on to a
/// `PointerUpHandler` beside it.
class PointerDownHandler : public engine::Component,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::PointerUpHandler {
public:
    static void Describe(engine::ComponentDescription<PointerDownHandler>& description);

    void AddListener(std::function<void()> action) { _onDownCallback.push_back(std::move(action)); }
    /// Drops what code added; what content wired stays.
    void RemoveAllListeners() { _onDownCallback.clear(); }
    void OnPointerDown(engine::ui::PointerData& data) override;
    void OnPointerUp(engine::ui::PointerData& data) override;

private:
    std::vector<std::function<void()>> _onDownCallback;
    engine::Action _onPress;
};

/// Calls back when a pointer comes up on its element. It takes presses and drags too, since the engine gives the
/// release to whoever took the press, and so that a drag begun on it stays with it.
class PointerUpHandler : public engine::Component,
                         public engine::ui::PointerDownHandler,
                         public engine::ui::PointerUpHandler,
                         public engine::ui::DragHandler {
public:
    static void Describe(engine::ComponentDescription<PointerUpHandler>& description);

    engine::Event<> onUp;
    void OnPointerDown(engine::ui::PointerData&) override {}
    void OnPointerUp(engine::ui::PointerData& data) override;
    void OnBeginDrag(engine::ui::PointerData&) override {}
    void OnDrag(engine::ui::PointerData&) override {}
    void OnEndDrag(engine::ui::PointerData&) override {}

private:
    engine::Action _onUp;
};

} // namespace zuviva
