#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "comms/dispatch/CommandsManager.h"
#include "engine/async/Event.h"
#include "engine/time/Clock.h"

namespace zuviva {

/// What the dispatcher keeps per message code.
struct CommandInfo {
    std::string code;
    bool executeImmediately = false;
    /// How long a lock taken while this code's message was handled may last before a later message frees it; also
    /// how long a caller waits for a reply of this code.
    engine::Seconds timeoutDuration{};
    /// One-shot callbacks for the next execution of the code.
    std::vector<std::function<void(const MMessage&)>> onExecuted;
    /// Real time of the code's last send; zero before any.
    engine::Seconds lastSentTime{};
};

class BgCommander;

/// Takes the dispatcher's lock for a handler's run or a flow, and frees it however they end. It is released once, and
/// only while it is still the lock that was taken: once a time-out or a lost connection has freed it, and another
/// flow may have taken it again, a late release leaves the queue alone.
class [[nodiscard]] CommandLock {
public:
    CommandLock() = default;
    explicit CommandLock(BgCommander& commander);
    CommandLock(CommandLock&& other) noexcept;
    CommandLock& operator=(CommandLock&& other) noexcept;
    CommandLock(const CommandLock&) = delete;
    CommandLock& operator=(const CommandLock&) = delete;
    /// Releases it; what the next waiting handler then throws is caught and logged, since it may run while the
    /// holder's own failure unwinds.
    ~CommandLock();

    /// Whether the queue is still locked by the taking of this lock.
    bool IsHeld() const;
    /// Frees the queue when the lock is still this one. The next waiting message starts inside the call, and what
    /// its handler throws comes back out of it.
    void Release();

private:
    BgCommander* _commander = nullptr;
    /// Gone with the dispatcher, which a suspended flow may outlive.
    std::weak_ptr<void> _alive;
    std::uint64_t _generation = 0;
};

/// The dispatcher of every message from the game server. Immediate codes run on arrival; the rest wait in one
/// first-in-first-out queue, of which the oldest runs whenever a message arrives or the lock changes while the
/// lock is free. A handler that runs a flow holds the lock until its flow ends.
///
/// `Unlock` runs the next waiting handler inside the caller, and what that handler throws comes back out of it.
class BgCommander final : public CommandsManager {
public:
    explicit BgCommander(engine::Seconds defaultTimeout = engine::Seconds{10});
    ~BgCommander() override;

    /// Makes a T and registers it under `T::CODE`.
    template <typename T, typename... Arguments>
    std::shared_ptr<T> Create(bool immediate = false, std::optional<engine::Seconds> timeout = {},
                              Arguments&&... arguments) {
        auto command = engine::Object::Create<T>(std::forward<Arguments>(arguments)...);
        Register(std::string(T::CODE), command, immediate, timeout);
        _codeOfType.try_emplace(typeid(T), std::string(T::CODE));
        return command;
    }
    /// Registers a handler under a code with its own info. A code registered twice throws std::invalid_argument.
    void Register(const std::string& code, std::shared_ptr<Command> command, bool immediate = false,
                  std::optional<engine::Seconds> timeout = {});
    /// A handler handed in at run time: queued, with the default time-out.
    void RegisterNewCommand(const std::string& code, std::shared_ptr<Command> command) {
        Register(code, std::move(command));
    }

    /// The entry of every received message. A code without a handler throws `UnknownCommandError`.
    void ExecuteCommand(const MMessage& message) override;

    void Lock() { SetLock(true); }
    void Unlock() { SetLock(false); }
    void SetLock(bool locked);
    bool IsLocked() const { return _locked; }
    /// Locks the queue for a flow, which releases it through the lock it gets (or by letting it go).
    CommandLock Hold();

    /// While the line is going: no waiting message starts until `Reset`, so that the flows which the loss ends, and
    /// which release the lock as they end, start nothing that the dead line brought.
    void Pause();
    bool IsPaused() const { return _paused; }
    /// After a lost connection: drops the waiting messages, ends a pause and then frees the lock, so that the login
    /// after the reconnection is not held behind a flow that the loss cancelled. Callbacks and send times stay.
    void Reset();

    /// Throws std::out_of_range for an unregistered code.
    Command& GetCommand(std::string_view code) const;
    CommandInfo& GetCommandInfo(std::string_view code);
    CommandInfo& GetCommandInfo(const MMessage& message) { return GetCommandInfo(message.Code()); }
    engine::Seconds GetCommandTimeoutDuration(std::string_view code) { return GetCommandInfo(code).timeoutDuration; }
    void OnNextExecution(std::string_view code, std::function<void(const MMessage&)> callback);
    void SetCommandSendTime(std::string_view code, engine::Seconds time) { GetCommandInfo(code).lastSentTime = time; }
    engine::Seconds GetCommandSendTime(std::string_view code) { return GetCommandInfo(code).lastSentTime; }

    /// The code under which a handler class was made by `Create`; std::out_of_range for none.
    template <typename T>
    const std::string& GetCode() const {
        return CodeOf(typeid(T));
    }
    template <typename T>
    T& GetCommand() const {
        return dynamic_cast<T&>(GetCommand(GetCode<T>()));
    }
    template <typename T>
    CommandInfo& GetCommandInfo() {
        return GetCommandInfo(GetCode<T>());
    }
    template <typename T>
    void OnNextExecution(std::function<void(const MMessage&)> callback) {
        OnNextExecution(GetCode<T>(), std::move(callback));
    }

    const std::deque<MMessage>& CommandQueue() const { return _commandQueue; }
    void ResetLastProcessTime() { _lastProcessTime.reset(); }
    /// Messages wait, instead of starting, while this says the app is not active.
    void SetActivityTest(std::function<bool()> isActive) { _isActive = std::move(isActive); }
    engine::Seconds DefaultTimeout() const { return _defaultTimeout; }

    /// Raised after every execution, after the one-shot callbacks.
    engine::Event<MMessage> onCommandExecuted;

private:
    const std::string& CodeOf(std::type_index type) const;
    void Fifo();
    /// Starts a message that has come to the head of the queue.
    void Start(const MMessage& message);
    void Execute(const MMessage& message);
    /// The message's text for a log line, written into room kept for it: every message logs it.
    std::string_view LogText(const MMessage& message);

    engine::Seconds _defaultTimeout;
    // Kept per code, not per class: handlers of one wrapper class serve several codes, whose replies differ.
    std::unordered_map<std::string, CommandInfo> _commandInfo;
    std::unordered_map<std::type_index, std::string> _codeOfType;
    std::deque<MMessage> _commandQueue;
    friend class CommandLock;

    /// Frame time at which the queue last started a message whose handler still holds the lock: none since the last
    /// release, nor once a handler has returned with the queue free, since a lock taken later is not that message's.
    std::optional<engine::Seconds> _lastProcessTime;
    MMessage _lastProcessMsg;
    std::string _logLine;
    bool _locked = false;
    bool _paused = false;
    /// Counts the takings of the lock, so that a holder can tell its lock from a later one.
    std::uint64_t _lockGeneration = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::function<bool()> _isActive;
};

/// A message whose code has no handler. The connection stays up.
class UnknownCommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zuviva
