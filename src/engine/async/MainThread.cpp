#include "engine/async/MainThread.h"

#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

Queue& MainQueue() {
    static Queue queue;
    return queue;
}

} // namespace

void PostToMainThread(std::function<void()> work) {
    auto& queue = MainQueue();
    std::lock_guard lock(queue.mutex);
    queue.work.push_back(std::move(work));
}

void DrainMainThreadQueue() {
    std::vector<std::function<void()>> work;
    {
        auto& queue = MainQueue();
        std::lock_guard lock(queue.mutex);
        work.swap(queue.work);
    }
    for (auto& item : work) {
        CallLogged("Work posted to the main thread", item);
    }
}

} // namespace engine
