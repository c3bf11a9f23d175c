/*
 * Lets one scheduled callback stand for many requests by means of a shared flag.
 */
#include "common/events/EventSync.h"

#include "common/frame/Ticker.h"

namespace zuviva {

void EventSync::Invoke() {
    if (_state->scheduledUpdate)
        return;
    _state->scheduledUpdate = true;
    // Capturing the shared state keeps it alive if the EventSync is destroyed first.
    Mono::OnEnterFrame(1, [state = _state] {
        if (state->onEvent)
            state->onEvent();
        state->scheduledUpdate = false;
    });
}

} // namespace zuviva
