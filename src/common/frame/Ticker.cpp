#include "common/frame/Ticker.h"

#include "engine/async/Promise.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace zuviva {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // `__cxa_demangle` allocates its result with malloc, hence `free` as the deleter. When it
    // fails, the raw name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

void Ticker::OnCreated() {
    SingletonBehaviour<Ticker>::OnCreated();
    // Its routines carry the timers and the other process-wide flows across a restart.
    SetProcessWide(true);
}

// Running routines are not stopped here, because `Launch` links their tokens to the ticker's
// destroy token.
void Ticker::OnDestroyed() {
    SingletonBehaviour<Ticker>::OnDestroyed();
}

void Ticker::AddFrameCallback(std::map<std::uint64_t, std::vector<Callback<>>>& map, std::int64_t frameCount,
                              Callback<> callback) {
    // The count is at least 1, so a callback is never filed under the current frame, whose list
    // may have been taken already. In frame 100, counts of 0 and 1 both give 101, and 3 gives 103.
    auto target = static_cast<std::uint64_t>(std::max<std::int64_t>(1, frameCount)) + engine::Time::FrameCount();
    map[target].push_back(std::move(callback));
}

void Ticker::AddEnterFrameCallback(std::int64_t frameCount, Callback<> callback) {
    AddFrameCallback(_enterFrameInstructions, frameCount, std::move(callback));
}

void Ticker::AddEndOfFrameCallback(std::int64_t frameCount, Callback<> callback) {
    AddFrameCallback(_endOfFrameInstructions, frameCount, std::move(callback));
}

void Ticker::AddWaitWhileCallback(std::function<bool()> predicate, Callback<> callback) {
    _waitWhileInstructions.push_back({std::move(predicate), std::move(callback)});
}

void Ticker::ProcessFrameInstructions(std::map<std::uint64_t, std::vector<Callback<>>>& map, std::uint64_t frame,
                                      const char* pass) {
    if (map.empty())
        return;
    // Takes the list out of the map before running it, so callbacks are free to file new ones
    // while it is walked. The match is exact: only the list of this very frame is taken.
    auto entry = map.extract(frame);
    if (entry.empty())
        return;
    for (const auto& callback : entry.mapped())
        engine::CallLogged(pass, callback);
}

void Ticker::ProcessWaitWhileInstructions() {
    if (_waitWhileInstructions.empty())
        return;
    bool fired = false;
    // Callbacks may add entries, which are tested in this same pass, so the length is read again each time.
    for (std::size_t i = 0; i < _waitWhileInstructions.size(); ++i) {
        auto& entry = _waitWhileInstructions[i];
        // An empty condition marks an entry that has been dealt with and waits for the clean-up
        // below.
        if (!entry.predicate)
            continue;
        // Starts as true, so a condition that throws leaves its entry waiting instead of letting
        // the callback run.
        bool waiting = true;
        engine::CallLogged("A wait-while condition", [&] { waiting = entry.predicate(); });
        if (waiting && _waitWhileInstructions[i].predicate)
            continue;
        // Dropped before the call, so that a callback that throws does not run again next frame.
        auto callback = std::move(_waitWhileInstructions[i].callback);
        // Blanked rather than erased, because erasing would shift the later entries under the
        // running index.
        _waitWhileInstructions[i] = {};
        fired = true;
        if (!waiting)
            engine::CallLogged("A wait-while callback", callback);
    }
    // The blanked entries go in one sweep after the loop, and only in a pass that made some.
    if (fired)
        std::erase_if(_waitWhileInstructions, [](const WaitWhile& entry) { return !entry.predicate; });
}

void Ticker::OnUpdate(float) {
    for (const auto& handler : onUpdate.Entries())
        engine::CallLogged("A per-frame handler", handler);
    // Frame callbacks come before the waits, so a wait added by one of them is first tested in
    // this same frame.
    ProcessFrameInstructions(_enterFrameInstructions, engine::Time::FrameCount(), "A frame callback");
    ProcessWaitWhileInstructions();
}

void Ticker::OnLateUpdate() {
    for (const auto& handler : onLateUpdate.Entries())
        engine::CallLogged("A late-frame handler", handler);
    // Counted like the update callbacks: one asked for in frame 100 with a count of 1 runs in the
    // late pass of frame 101, not at the end of frame 100.
    ProcessFrameInstructions(_endOfFrameInstructions, engine::Time::FrameCount(), "An end-of-frame callback");
}

RoutineHandle Ticker::Launch(std::string name, const Routine& start) {
    // Ids count up and are not handed out again, so the handle of a finished routine finds nothing
    // and cannot stop a newer one.
    auto id = _nextRoutine++;
    auto stop = std::make_shared<engine::CancellationSource>();
    // Filed before the start, since a routine may finish during its first step. Its clean-up in
    // `Host` then finds the entry; filing it afterwards would leave an entry for a routine that is
    // already over.
    _routines.emplace(id, Running{std::move(name), start, stop});
    // Either source ends the routine: its own, used by the `StopCoroutine` overloads, or the
    // destruction of the ticker.
    auto token = engine::CancellationToken::Linked({stop->Token(), DestroyToken()});
    try {
        (void)Host(start(token), id);
    } catch (...) {
        // If `start` throws while making the task, `Host` has not been entered and its guard does
        // not exist, so the entry is removed here.
        _routines.erase(id);
        throw;
    }
    return RoutineHandle{id};
}

engine::Task<> Ticker::Host(engine::Task<> routine, std::uint64_t id) {
    // The guard lives in the coroutine's frame, so the entry goes whether the routine returns,
    // throws or is cancelled.
    auto forget = engine::Defer([this, id] { _routines.erase(id); });
    co_await routine;
}

RoutineHandle Ticker::StartCoroutine(Routine routine) {
    if (!routine)
        return {};
    // The name is empty for a routine started this way, so it can be stopped by its handle or by
    // an equal `Routine`, but not by name.
    return Launch({}, routine);
}

RoutineHandle Ticker::StartCoroutine(const std::string& methodName) {
    return StartCoroutine(methodName, std::any{});
}

RoutineHandle Ticker::StartCoroutine(const std::string& methodName, std::any value) {
    auto found = _namedRoutines.find(methodName);
    if (found == _namedRoutines.end()) {
        engine::LogError("The ticker has no routine named {}", methodName);
        return {};
    }
    // Copied out of the map and into the wrapper, so a later `DefineRoutine` under the same name
    // does not touch a routine that is already running.
    auto routine = found->second;
    return Launch(methodName, Routine([routine, value = std::move(value)](engine::CancellationToken token) {
                      return routine(value, std::move(token));
                  }));
}

void Ticker::Stop(const std::function<bool(const Running&)>& which) {
    // Gathers the sources first and cancels in a second loop. The shared pointers keep each source
    // alive while its entry is erased from the map.
    std::vector<std::shared_ptr<engine::CancellationSource>> stopping;
    for (auto& [id, running] : _routines)
        if (which(running))
            stopping.push_back(running.stop);
    // Cancelling ends the routine at once, which changes the map.
    for (auto& stop : stopping)
        stop->Cancel();
}

void Ticker::StopCoroutine(const std::string& methodName) {
    // Routines started without a name are filed under an empty one, so letting an empty name
    // through would stop every one of them.
    if (methodName.empty())
        return;
    Stop([&](const Running& running) { return running.name == methodName; });
}

void Ticker::StopCoroutine(const Routine& routine) {
    if (!routine)
        return;
    Stop([&](const Running& running) { return running.routine == routine; });
}

void Ticker::StopCoroutine(RoutineHandle handle) {
    auto found = _routines.find(handle.id);
    if (found == _routines.end())
        return;
    // Holds the source for the length of the call, because cancelling can erase the entry that
    // `found` points to.
    auto stop = found->second.stop;
    stop->Cancel();
}

void Ticker::DefineRoutine(std::string name, NamedRoutine routine) {
    // A name that is already defined gets the new routine, which later starts by that name will
    // use.
    _namedRoutines[std::move(name)] = std::move(routine);
}

namespace {

/// Stands in while no ticker can be had: it keeps what is written to its lists and runs nothing.
class TickerDummy final : public ITicker {
public:
    CallbackList<> GetOnUpdate() const override { return _onUpdate; }
    void SetOnUpdate(CallbackList<> list) override { _onUpdate = std::move(list); }
    CallbackList<> GetOnLateUpdate() const override { return _onLateUpdate; }
    void SetOnLateUpdate(CallbackList<> list) override { _onLateUpdate = std::move(list); }
    void AddEnterFrameCallback(std::int64_t, Callback<>) override {}
    void AddEndOfFrameCallback(std::int64_t, Callback<>) override {}
    void AddWaitWhileCallback(std::function<bool()>, Callback<>) override {}
    // The starts give back the same empty handle that the real ticker gives for an empty routine
    // or an unknown name.
    RoutineHandle StartCoroutine(const std::string&) override { return {}; }
    RoutineHandle StartCoroutine(Routine) override { return {}; }
    RoutineHandle StartCoroutine(const std::string&, std::any) override { return {}; }
    void StopCoroutine(const std::string&) override {}
    void StopCoroutine(const Routine&) override {}
    void StopCoroutine(RoutineHandle) override {}

private:
    CallbackList<> _onUpdate;
    CallbackList<> _onLateUpdate;
};

// Shared by `Mono::ticker`, which fills it, and `LiveTicker`, which only reads it.
engine::Ref<Ticker>& CachedTicker() {
    static engine::Ref<Ticker> ticker;
    return ticker;
}

/// The ticker that is running, if any, without making one: what a removal or a stop would undo is on no other,
/// and a ticker made for it would outlive the scene that it was asked from.
Ticker* LiveTicker() {
    auto& cached = CachedTicker();
    if (auto live = cached.Lock())
        return live.get();
    return nullptr;
}

} // namespace

ITicker& Mono::ticker() {
    static TickerDummy dummy;
    auto& cached = CachedTicker();
    // The cached reference spares most calls the lock and the quitting test inside
    // `Ticker::instance`. That call can itself come back empty, which is why the result is still
    // checked below.
    if (!cached)
        cached = Ticker::instance();
    // The scene owns the ticker; a destroyed one stays in memory until the frame's end.
    if (auto live = cached.Lock())
        return *live;
    if (!AppTools::isQuitting())
        engine::LogError("Mono ticker is null while application is not quitting! using dummy impl");
    return dummy;
}

void Mono::AddOnUpdate(Callback<> handler) {
    auto& ticker = Mono::ticker();
    // The getter returns a copy of the list, so the change takes effect only when the copy is set
    // back. The other three handler functions work the same way.
    auto list = ticker.GetOnUpdate();
    list += std::move(handler);
    ticker.SetOnUpdate(std::move(list));
}

void Mono::RemoveOnUpdate(const Callback<>& handler) {
    auto* ticker = LiveTicker();
    if (!ticker)
        return;
    // Changes a copy, so a handler may remove itself while the ticker is calling it.
    auto list = ticker->GetOnUpdate();
    list -= handler;
    ticker->SetOnUpdate(std::move(list));
}

void Mono::AddOnLateUpdate(Callback<> handler) {
    auto& ticker = Mono::ticker();
    auto list = ticker.GetOnLateUpdate();
    list += std::move(handler);
    ticker.SetOnLateUpdate(std::move(list));
}

void Mono::RemoveOnLateUpdate(const Callback<>& handler) {
    auto* ticker = LiveTicker();
    if (!ticker)
        return;
    auto list = ticker->GetOnLateUpdate();
    list -= handler;
    ticker->SetOnLateUpdate(std::move(list));
}

void Mono::OnEnterFrame(std::int64_t numFrames, Callback<> callback) {
    ticker().AddEnterFrameCallback(numFrames, std::move(callback));
}

void Mono::OnEndOfFrame(std::int64_t numFrames, Callback<> callback) {
    ticker().AddEndOfFrameCallback(numFrames, std::move(callback));
}

void Mono::WaitWhile(std::function<bool()> predicate, Callback<> callback) {
    ticker().AddWaitWhileCallback(std::move(predicate), std::move(callback));
}

engine::Promise<> Mono::OnEnterFrame(std::int64_t numFrames) {
    engine::TaskCompletionSource<> source;
    // The callback keeps its own copy of `source`, so the promise can still be completed after
    // this function has returned. As counts below 1 are raised to 1, that happens in the next
    // frame at the earliest.
    OnEnterFrame(numFrames, Callback<>([source]() mutable { source.SetResult(); }));
    return source.GetTask();
}

engine::Promise<> Mono::OnEndOfFrame(std::int64_t numFrames) {
    engine::TaskCompletionSource<> source;
    // Completed from the late pass, so the code waiting on it sees what that frame's updates have
    // done.
    OnEndOfFrame(numFrames, Callback<>([source]() mutable { source.SetResult(); }));
    return source.GetTask();
}

RoutineHandle Mono::StartCoroutine(Routine routine) {
    return ticker().StartCoroutine(std::move(routine));
}

RoutineHandle Mono::StartCoroutine(const std::string& methodName) {
    return ticker().StartCoroutine(methodName);
}

RoutineHandle Mono::StartCoroutine(const std::string& methodName, std::any value) {
    return ticker().StartCoroutine(methodName, std::move(value));
}

void Mono::StopCoroutine(RoutineHandle handle) {
    // With no live ticker there is no routine to stop, so the call does nothing and makes no
    // ticker.
    if (auto* ticker = LiveTicker())
        ticker->StopCoroutine(handle);
}

void Mono::StopCoroutine(const Routine& routine) {
    if (auto* ticker = LiveTicker())
        ticker->StopCoroutine(routine);
}

void Mono::StopCoroutine(const std::string& methodName) {
    if (auto* ticker = LiveTicker())
        ticker->StopCoroutine(methodName);
}

std::chrono::milliseconds Now::Unix() {
    return std::chrono::milliseconds(engine::Time::UtcMilliseconds());
}

std::int64_t Now::Seconds() {
    // Whole seconds, with the rest cut off: 1,999 milliseconds give 1.
    return engine::Time::UtcMilliseconds() / 1000;
}

std::int64_t Now::Milliseconds() {
    return engine::Time::UtcMilliseconds();
}

} // namespace zuviva
