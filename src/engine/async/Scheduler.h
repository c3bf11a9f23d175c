#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/time/Clock.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace detail {

/// What the scheduler knows of one coroutine frame of a `Task`.
struct FlowRecord {
    std::coroutine_handle<> handle;
    /// The object whose member coroutine this is, held alive while the flow runs.
    std::shared_ptr<Object> owner;
    bool suspended = false;
    std::uint64_t id = 0;
};

enum class WaitKind { NextFrame, FrameEnd, FixedStep, Scaled, Realtime, Condition };

/// One scheduler wait of a suspended flow.
struct ScheduledWait {
    std::coroutine_handle<> handle;
    WaitKind kind = WaitKind::NextFrame;
    std::uint64_t frame = 0;
    Seconds due{};
    std::function<bool()> condition;
    std::exception_ptr error;
    bool canceled = false;
};

} // namespace detail

/// Knows every suspended flow and resumes the scheduler's waits at their points in the frame.
///
/// A flow that waits on something that can never happen (a completion source that was dropped, a task whose frame
/// was ended) is ended too: its destructors and scope guards run, nothing else of it does.
class Scheduler {
public:
    /// Live flows; seen from outside any flow, every one of them is suspended.
    static std::size_t FlowCount();
    /// What each live flow belongs to, for telling which were left behind.
    static std::vector<std::string> FlowOwners();
    /// For a restart: ends every suspended flow but those of process-wide objects.
    static void EndAllFlows();
    /// Ends every suspended flow, process-wide ones too.
    static void Quit();

    /// The frame loop's points of resumption.
    static void ResumeFixedStep();
    static void ResumeFrameStart();
    static void ResumeFrameEnd();

    static void Register(detail::FlowRecord& flow);
    static void Unregister(detail::FlowRecord& flow);
    static void Add(std::shared_ptr<detail::ScheduledWait> wait);

private:
    static void EndFlows(bool processWideToo);
    static void Resume(detail::WaitKind kind);
};

} // namespace engine
