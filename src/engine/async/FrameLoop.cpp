#include "engine/async/FrameLoop.h"

#include "engine/async/MainThread.h"
#include "engine/async/Scheduler.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Object.h"
#include "engine/object/Service.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

FrameLoop::PhaseId FrameLoop::AddPhase(int order, std::string name, std::function<void()> run) {
    auto id = _nextId++;
    auto at = std::upper_bound(_phases.begin(), _phases.end(), order,
                               [](int value, const Phase& phase) { return value < phase.order; });
    _phases.insert(at, Phase{id, order, std::move(name), std::move(run)});
    return id;
}

void FrameLoop::RemovePhase(PhaseId id) {
    std::erase_if(_phases, [id](const Phase& phase) { return phase.id == id; });
}

void FrameLoop::RunFrame() {
    Time::BeginFrame();
    DrainMainThreadQueue();
    // Only a client that someone has used is polled; its time-outs run on the engine's real time.
    if (Services::Has<HttpClient>())
        Service<HttpClient>().Poll(std::chrono::duration_cast<std::chrono::milliseconds>(Time::Realtime()));
    RunFixedSteps();
    Scheduler::ResumeFrameStart();
    // A phase may add or remove phases; the change shows from the next frame.
    auto phases = _phases;
    for (auto& phase : phases) {
        CallLogged(fmt::format("The {} phase", phase.name), phase.run);
    }
    Scheduler::ResumeFrameEnd();
    Object::DestroyPending();
}

void FrameLoop::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

bool FrameLoop::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        RunFrame();
    }
    return condition();
}

void FrameLoop::RunFixedSteps() {
    const double step = Time::FixedStep().count();
    if (step <= 0)
        return;
    _fixedAccumulator += Time::DeltaTime().count();
    int steps = 0;
    while (_fixedAccumulator + TimeTolerance.count() >= step && steps < MaxFixedStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        Scheduler::ResumeFixedStep();
    }
    if (steps == MaxFixedStepsPerFrame)
        _fixedAccumulator = std::min(_fixedAccumulator, step);
}

} // namespace engine
