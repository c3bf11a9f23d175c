#include "engine/async/Scheduler.h"

#include "engine/async/ScopeGuard.h"
#include "engine/async/TaskState.h"
#include "engine/log/Log.h"
#include "engine/object/Object.h"
#include "engine/time/Time.h"

#include <map>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, detail::FlowRecord*> flows;
    std::vector<std::shared_ptr<detail::ScheduledWait>> waits;
};

Registry& Flows() {
    static Registry registry;
    return registry;
}

bool IsDue(const detail::ScheduledWait& wait, detail::WaitKind kind) {
    using detail::WaitKind;
    switch (wait.kind) {
    case WaitKind::NextFrame:
        return kind == WaitKind::NextFrame && wait.frame < Time::FrameCount();
    case WaitKind::FrameEnd:
        return kind == WaitKind::FrameEnd;
    case WaitKind::FixedStep:
        return kind == WaitKind::FixedStep;
    case WaitKind::Scaled:
        return kind == WaitKind::NextFrame && Time::FrameTime() + TimeTolerance >= wait.due;
    case WaitKind::Realtime:
        return kind == WaitKind::NextFrame && Time::Realtime() + TimeTolerance >= wait.due;
    case WaitKind::Condition:
        return kind == WaitKind::NextFrame;
    }
    return false;
}

} // namespace

namespace detail {

void EndFlow(std::coroutine_handle<> handle) {
    handle.destroy();
}

} // namespace detail

std::size_t Scheduler::FlowCount() {
    return Flows().flows.size();
}

std::vector<std::string> Scheduler::FlowOwners() {
    std::vector<std::string> owners;
    for (const auto& [id, flow] : Flows().flows)
        owners.push_back(flow->owner ? flow->owner->DebugName() : std::string("a free function"));
    return owners;
}

void Scheduler::Register(detail::FlowRecord& flow) {
    auto& registry = Flows();
    flow.id = registry.nextId++;
    registry.flows.emplace(flow.id, &flow);
}

void Scheduler::Unregister(detail::FlowRecord& flow) {
    Flows().flows.erase(flow.id);
}

void Scheduler::Add(std::shared_ptr<detail::ScheduledWait> wait) {
    wait->frame = Time::FrameCount();
    Flows().waits.push_back(std::move(wait));
}

void Scheduler::EndAllFlows() {
    EndFlows(false);
}

void Scheduler::Quit() {
    EndFlows(true);
}

void Scheduler::EndFlows(bool processWideToo) {
    auto& registry = Flows();
    std::vector<std::uint64_t> ending;
    for (auto& [id, flow] : registry.flows) {
        if (!flow->suspended)
            continue; // the flow that asked for the restart, or one that called into it
        if (!processWideToo && flow->owner && flow->owner->IsProcessWide())
            continue;
        ending.push_back(id);
    }
    // Ending one flow ends those that wait on it, so each is looked up again.
    for (auto id : ending) {
        auto found = registry.flows.find(id);
        if (found != registry.flows.end())
            found->second->handle.destroy();
    }
    std::erase_if(registry.waits, [](const auto& wait) { return !wait->handle; });
}

void Scheduler::ResumeFixedStep() {
    Resume(detail::WaitKind::FixedStep);
}

void Scheduler::ResumeFrameStart() {
    Resume(detail::WaitKind::NextFrame);
}

void Scheduler::ResumeFrameEnd() {
    Resume(detail::WaitKind::FrameEnd);
}

void Scheduler::Resume(detail::WaitKind kind) {
    auto& waits = Flows().waits;
    // Waits added while resuming belong to a later pass. The snapshots' storage is kept from frame to frame; a pass
    // started from inside another takes the next one.
    thread_local std::vector<std::vector<std::shared_ptr<detail::ScheduledWait>>> snapshots;
    thread_local std::size_t depth = 0;
    if (snapshots.size() <= depth)
        snapshots.resize(depth + 1);
    auto snapshot = std::move(snapshots[depth]);
    snapshot.assign(waits.begin(), waits.end());
    ++depth;
    auto keep = Defer([&] {
        --depth;
        snapshot.clear();
        snapshots[depth] = std::move(snapshot);
    });
    for (auto& wait : snapshot) {
        if (!wait->handle || !IsDue(*wait, kind))
            continue;
        if (wait->kind == detail::WaitKind::Condition) {
            try {
                if (!wait->condition())
                    continue;
            } catch (...) {
                wait->error = std::current_exception();
            }
        }
        if (auto handle = std::exchange(wait->handle, nullptr))
            handle.resume();
    }
    std::erase_if(waits, [](const auto& wait) { return !wait->handle; });
}

} // namespace engine
