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
                               [](int value, const auto& phase) { return value < phase->order; });
    _phases.insert(at, std::make_shared<const Phase>(Phase{id, order, std::move(name), std::move(run)}));
    return id;
}

void FrameLoop::RemovePhase(PhaseId id) {
    std::erase_if(_phases, [id](const auto& phase) { return phase->id == id; });
}

void FrameLoop::RunFrame() {
    Time::BeginFrame();
    DrainMainThreadQueue();
    // Only a client that someone has used is polled; its time-outs run on the engine's real time.
    if (Services::Has<HttpClient>())
        Service<HttpClient>().Poll(std::chrono::duration_cast<std::chrono::milliseconds>(Time::Realtime()));
    RunFixedSteps();
    Scheduler::ResumeFrameStart();
    // A phase may add or remove phases; the change shows from the next frame. The snapshot's storage is kept from
    // frame to frame, unless a phase runs a frame of its own.
    std::vector<std::shared_ptr<const Phase>> nested;
    auto& phases = _depth == 0 ? _running : nested;
    phases.assign(_phases.begin(), _phases.end());
    ++_depth;
    auto leave = Defer([this, &phases] {
        --_depth;
        phases.clear();
    });
    for (const auto& phase : phases) {
        // The phase's name is formatted only when it fails, since the loop allocates nothing on a quiet frame.
        try {
            phase->run();
        } catch (const std::exception& error) {
            LogError("The {} phase failed: {}", phase->name, error.what());
        } catch (...) {
            LogError("The {} phase failed", phase->name);
        }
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
