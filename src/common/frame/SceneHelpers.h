#pragma once

#include "common/events/Callback.h"
#include "common/events/UiEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <string>

namespace zuviva {

/// Turns an animation clip's named event into a callback.
class AnimationClipEventHandler : public engine::Component {
public:
    void OnAnimationEvent(const std::string& eventName) {
        if (!onAnimationEvent.Empty())
            onAnimationEvent.Invoke(eventName);
    }

    CallbackList<std::string> onAnimationEvent;
};

/// Fires its event lists when its node wakes, starts, is enabled or disabled.
class EventTriggerer : public engine::Component {
public:
    UiEvent<> onAwakeEvents;
    UiEvent<> onStartEvents;
    UiEvent<> onEnableEvents;
    UiEvent<> onDisableEvents;

    static void PlayEvents(const UiEvent<>* events) {
        if (events)
            events->Invoke();
    }

protected:
    void OnCreated() override { PlayEvents(&onAwakeEvents); }
    void OnStart() override { PlayEvents(&onStartEvents); }
    void OnEnabled() override { PlayEvents(&onEnableEvents); }
    void OnDisabled() override { PlayEvents(&onDisableEvents); }
};

/// The parent node of objects that tests make, made again when it was destroyed.
class Testing {
public:
    static engine::Ref<engine::Node> testingParent();
};

} // namespace zuviva
