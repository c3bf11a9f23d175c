#pragma once

#include <functional>

namespace engine {

/// Queues `work` to run on the main thread at the start of the next frame. Safe from any thread; the socket and HTTP
/// workers hand their results over this way.
void PostToMainThread(std::function<void()> work);

/// Runs everything queued so far, in order. The frame loop calls it; work queued meanwhile waits for the next frame.
void DrainMainThreadQueue();

} // namespace engine
