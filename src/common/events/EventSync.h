#pragma once

#include "common/events/Callback.h"
#include "common/events/UiEvent.h"

#include <functional>
#include <memory>

namespace zuviva {

/// Gathers any number of requests within a frame into one call in the next frame. A request made from inside that
/// call is dropped.
class EventSync {
public:
    explicit EventSync(std::function<void()> onEvent)
        : _state(std::make_shared<State>(State{std::move(onEvent), false})) {}

    void Invoke();

private:
    struct State {
        std::function<void()> onEvent;
        bool scheduledUpdate;
    };
    std::shared_ptr<State> _state;
};

namespace Events {

/// Adds to `dispatcher` a listener that detaches itself before it first runs `call`. The callback returned does
/// the same, as if the event had fired.
template <typename... A>
Callback<A...> AddOnce(const UiEvent<A...>& dispatcher, std::type_identity_t<std::function<void(A...)>> call) {
    struct State {
        Callback<A...> self;
    };
    auto state = std::make_shared<State>();
    // The listener holds the state that holds the listener; firing breaks the loop.
    state->self = Callback<A...>([dispatcher, state, call](A... arguments) {
        if (auto self = std::move(state->self)) {
            dispatcher.RemoveListener(self);
            if (call)
                call(std::forward<A>(arguments)...);
        }
    });
    dispatcher.AddListener(state->self);
    return state->self;
}

} // namespace Events
} // namespace zuviva
