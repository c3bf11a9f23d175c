#pragma once

#include "common/events/Callback.h"
#include "common/frame/SingletonBehaviour.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Promise.h"
#include "engine/async/Task.h"

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace zuviva {

/// A routine that runs across frames: a flow that ends when the token is cancelled. Copies of one routine are the
/// same routine, so it can be stopped by the routine itself as well as by the handle that starting it gave.
class Routine {
public:
    using Body = std::function<engine::Task<>(engine::CancellationToken)>;

    Routine() = default;
    template <typename F>
        requires(!std::same_as<std::remove_cvref_t<F>, Routine> &&
                 std::is_invocable_r_v<engine::Task<>, F&, engine::CancellationToken>)
    Routine(F body) : _body(std::make_shared<const Body>(std::move(body))) {}

    explicit operator bool() const { return _body && *_body; }
    engine::Task<> operator()(engine::CancellationToken token) const { return (*_body)(std::move(token)); }
    bool operator==(const Routine& other) const { return _body == other._body; }

private:
    std::shared_ptr<const Body> _body;
};
/// A routine that a ticker knows by name, started with one argument.
using NamedRoutine = std::function<engine::Task<>(std::any, engine::CancellationToken)>;

/// Names a started routine, for stopping it. Zero names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// What the frame facade asks of a ticker.
class ITicker {
public:
    virtual ~ITicker() = default;

    virtual CallbackList<> GetOnUpdate() const = 0;
    virtual void SetOnUpdate(CallbackList<> list) = 0;
    virtual CallbackList<> GetOnLateUpdate() const = 0;
    virtual void SetOnLateUpdate(CallbackList<> list) = 0;
    virtual void AddEnterFrameCallback(std::int64_t frameCount, Callback<> callback) = 0;
    virtual void AddEndOfFrameCallback(std::int64_t frameCount, Callback<> callback) = 0;
    virtual void AddWaitWhileCallback(std::function<bool()> predicate, Callback<> callback) = 0;
    virtual RoutineHandle StartCoroutine(const std::string& methodName) = 0;
    virtual RoutineHandle StartCoroutine(Routine routine) = 0;
    virtual RoutineHandle StartCoroutine(const std::string& methodName, std::any value) = 0;
    virtual void StopCoroutine(const std::string& methodName) = 0;
    virtual void StopCoroutine(const Routine& routine) = 0;
    virtual void StopCoroutine(RoutineHandle handle) = 0;
};

/// The once-per-process component that turns the frame loop's update and late phases into events: per-frame and
/// late-frame handlers, callbacks due at a frame number, callbacks that wait while a condition holds, and routines
/// that belong to it and survive scene loads and restarts.
///
/// Each handler and callback that throws is logged on its own, and the rest of its pass still runs.
class Ticker final : public SingletonBehaviour<Ticker>, public ITicker {
public:
    CallbackList<> GetOnUpdate() const override { return onUpdate; }
    void SetOnUpdate(CallbackList<> list) override { onUpdate = std::move(list); }
    CallbackList<> GetOnLateUpdate() const override { return onLateUpdate; }
    void SetOnLateUpdate(CallbackList<> list) override { onLateUpdate = std::move(list); }

    /// Due in the update pass of frame now + max(1, frameCount), after that frame's handlers.
    void AddEnterFrameCallback(std::int64_t frameCount, Callback<> callback) override;
    /// Due in the late pass of frame now + max(1, frameCount): never in this frame's.
    void AddEndOfFrameCallback(std::int64_t frameCount, Callback<> callback) override;
    /// Runs `callback` once, in the first update pass whose test of `predicate` gives false; entries added while
    /// the waits are tested are tested in the same pass.
    void AddWaitWhileCallback(std::function<bool()> predicate, Callback<> callback) override;

    RoutineHandle StartCoroutine(Routine routine) override;
    /// Starts a routine that `DefineRoutine` named; an unknown name is logged and starts nothing.
    RoutineHandle StartCoroutine(const std::string& methodName) override;
    RoutineHandle StartCoroutine(const std::string& methodName, std::any value) override;
    /// Stops every routine started by that name.
    void StopCoroutine(const std::string& methodName) override;
    /// Stops every run of the routine that is still going; one that never started or has ended is harmless.
    void StopCoroutine(const Routine& routine) override;
    /// An unknown or finished handle is harmless.
    void StopCoroutine(RoutineHandle handle) override;
    void DefineRoutine(std::string name, NamedRoutine routine);
    std::size_t RoutineCount() const { return _routines.size(); }

    CallbackList<> onUpdate;
    CallbackList<> onLateUpdate;

protected:
    void OnCreated() override;
    void OnUpdate(float deltaSeconds) override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

private:
    struct WaitWhile {
        std::function<bool()> predicate;
        Callback<> callback;
    };
    struct Running {
        std::string name;
        /// Held while it runs, so that its identity cannot pass to another routine.
        Routine routine;
        std::shared_ptr<engine::CancellationSource> stop;
    };

    static void AddFrameCallback(std::map<std::uint64_t, std::vector<Callback<>>>& map, std::int64_t frameCount,
                                 Callback<> callback);
    static void ProcessFrameInstructions(std::map<std::uint64_t, std::vector<Callback<>>>& map, std::uint64_t frame,
                                         const char* pass);
    void ProcessWaitWhileInstructions();
    RoutineHandle Launch(std::string name, const Routine& start);
    void Stop(const std::function<bool(const Running&)>& which);
    engine::Task<> Host(engine::Task<> routine, std::uint64_t id);

    std::map<std::uint64_t, std::vector<Callback<>>> _enterFrameInstructions;
    std::map<std::uint64_t, std::vector<Callback<>>> _endOfFrameInstructions;
    std::vector<WaitWhile> _waitWhileInstructions;
    std::map<std::string, NamedRoutine> _namedRoutines;
    std::map<std::uint64_t, Running> _routines;
    std::uint64_t _nextRoutine = 1;
};

/// The static face of the frame ticker, for code without a component of its own. With no ticker to be had (only
/// while the app quits) it works on one that does nothing: nothing scheduled runs and its promises never settle.
class Mono {
public:
    static ITicker& ticker();
    static bool isQuitting() { return AppTools::isQuitting(); }
    static bool isRunning() { return AppTools::isRunning(); }

    static void AddOnUpdate(Callback<> handler);
    static void RemoveOnUpdate(const Callback<>& handler);
    static void AddOnLateUpdate(Callback<> handler);
    static void RemoveOnLateUpdate(const Callback<>& handler);

    static void OnEnterFrame(std::int64_t numFrames, Callback<> callback);
    static void OnEnterFrame(Callback<> callback) { OnEnterFrame(1, std::move(callback)); }
    static void OnEndOfFrame(std::int64_t numFrames, Callback<> callback);
    static void OnEndOfFrame(Callback<> callback) { OnEndOfFrame(1, std::move(callback)); }
    static void WaitWhile(std::function<bool()> predicate, Callback<> callback);
    /// Resolves in the update pass `numFrames` frames on.
    static engine::Promise<> OnEnterFrame(std::int64_t numFrames);
    static engine::Promise<> OnEndOfFrame(std::int64_t numFrames);

    static RoutineHandle StartCoroutine(Routine routine);
    static RoutineHandle StartCoroutine(const std::string& methodName);
    static RoutineHandle StartCoroutine(const std::string& methodName, std::any value);
    static void StopCoroutine(RoutineHandle handle);
    static void StopCoroutine(const Routine& routine);
    static void StopCoroutine(const std::string& methodName);
};

/// The readings of the UTC wall clock since 1970, from the engine's clock.
class Now {
public:
    static std::chrono::milliseconds Unix();
    static std::int64_t Seconds();
    static std::int64_t Milliseconds();
};

} // namespace zuviva
