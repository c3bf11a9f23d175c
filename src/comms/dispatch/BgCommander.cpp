/*
 * Dispatches received messages to their handlers: ExecuteCommand runs immediate codes at once and
 * sends the rest through one queue, where Start notes the time and message, and Execute runs the
 * handler, its one-shot callbacks and then the event. The lock, the pause flag and the activity
 * test hold the queue back, and unlocking starts the next waiting message. A lock held too long is
 * noticed only when another message arrives, as no timer watches it. CommandLock remembers a lock
 * generation, so a stale holder does not free a later lock.
 */
#include "comms/dispatch/BgCommander.h"

#include <exception>
#include <iterator>

#include "comms/codec/BgMessages.h"
#include "comms/dispatch/LogMask.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace zuviva {
namespace {

constexpr std::string_view EchoCode = "XX";

/// The dispatcher that outgoing messages take their codes from: the newest one.
const BgCommander*& CurrentCommander() {
    static const BgCommander* current = nullptr;
    return current;
}

} // namespace

BgCommander::BgCommander(engine::Seconds defaultTimeout) : _defaultTimeout(defaultTimeout) {
    CurrentCommander() = this;
    // The lookup captures no dispatcher and asks for the current one at each call, so it can
    // outlive this object and then answers with nullopt.
    BgMessages::SetCodeLookup([](std::type_index type) -> std::optional<std::string> {
        const auto* commander = CurrentCommander();
        if (!commander)
            return std::nullopt;
        try {
            return commander->CodeOf(type);
        } catch (const std::out_of_range&) {
            return std::nullopt;
        }
    });
}

BgCommander::~BgCommander() {
    // An older dispatcher that goes away must not clear the pointer that a newer one has set.
    if (CurrentCommander() == this)
        CurrentCommander() = nullptr;
}

void BgCommander::Register(const std::string& code, std::shared_ptr<Command> command, bool immediate,
                           std::optional<engine::Seconds> timeout) {
    // Throws for a duplicate code before the info is touched, so the first registration keeps its
    // settings.
    RegisterCommand(code, std::move(command));
    _commandInfo[code] = CommandInfo{
        .code = code, .executeImmediately = immediate, .timeoutDuration = timeout.value_or(_defaultTimeout)};
}

void BgCommander::ExecuteCommand(const MMessage& message) {
    const auto& code = message.Code();
    auto command = FindCommand(code);
    if (code != EchoCode)
        engine::LogInfo("RCVD {}: {}", command ? std::string_view(command->ClassName()) : std::string_view(),
                        LogText(message));
    if (!command) {
        if (code.starts_with('E'))
            throw UnknownCommandError("Error in message: " + code);
        throw UnknownCommandError("Unknown command for Code: " + code);
    }

    if (_locked && _lastProcessTime) {
        const auto now = engine::Time::FrameTime();
        // Counted from the start of the message whose handler holds the lock.
        const auto elapsed = now - *_lastProcessTime;
        // The limit belongs to the message that started last, not to the one arriving. With a
        // limit of 10 s and a start at 100 s, a message at 111 s frees the lock, while one at
        // exactly 110 s does not.
        const auto limit = GetCommandTimeoutDuration(_lastProcessMsg.Code());
        if (elapsed > limit) {
            engine::LogError("Command Timed out: Last msg == {} lastProcessTime:{} now:{} deltaTime: {} "
                             "commandTimeout:{} RCVD Msg == {}",
                             LogText(_lastProcessMsg), _lastProcessTime->count(), now.count(), elapsed.count(),
                             limit.count(), code);
            // Unlocking also starts the oldest waiting message, which thus goes before the one
            // just received and may take the lock again.
            SetLock(false);
        }
    }

    // Immediate codes pass the lock, the pause and the activity test, and leave the recorded start
    // time alone.
    if (GetCommandInfo(code).executeImmediately) {
        Execute(message);
        return;
    }
    // A message that nothing waits before starts as it is, with no copy into the queue.
    if (_commandQueue.empty() && !_locked && !_paused && (!_isActive || _isActive())) {
        Start(message);
        return;
    }
    // Joining at the back keeps the order of arrival: Fifo may then start an older message instead
    // of this one.
    _commandQueue.push_back(message);
    Fifo();
}

// Starts at most one message per call; any others wait for the next arrival or lock change.
void BgCommander::Fifo() {
    if (_locked || _paused || _commandQueue.empty() || (_isActive && !_isActive()))
        return;
    // The handler owns its message: a nested run may change the queue while it waits.
    auto message = std::move(_commandQueue.front());
    _commandQueue.pop_front();
    Start(message);
}

void BgCommander::Start(const MMessage& message) {
    // Recorded before the handler runs, because the handler may take the lock and its time-out is
    // counted from here.
    _lastProcessTime = engine::Time::FrameTime();
    _lastProcessMsg = message;
    // A handler that returns with the queue free has no lock to time out: one that a flow takes later, such as the
    // player's own move, is not this message's and has none.
    auto settle = engine::Defer([this] {
        if (!_locked)
            _lastProcessTime.reset();
    });
    Execute(message);
}

void BgCommander::Execute(const MMessage& message) {
    if (message.Code() != EchoCode)
        engine::LogInfo("EXEC : {}", LogText(message));
    // This shared pointer keeps the handler alive even if its code is overridden while it runs.
    auto command = FindCommand(message.Code());
    // The reference survives registrations made by the handler, since a rehash of an unordered_map
    // does not move its elements.
    auto& info = GetCommandInfo(message.Code());
    // Taken before the handler runs, so that callbacks added by the handler or a nested run wait for the next one.
    auto chain = std::exchange(info.onExecuted, {});
    try {
        command->Execute(message);
    } catch (...) {
        // A failed run does not use up the callbacks: if a and b were taken and the handler added
        // c, the list becomes a, b, c for the next execution.
        chain.insert(chain.end(), std::make_move_iterator(info.onExecuted.begin()),
                     std::make_move_iterator(info.onExecuted.end()));
        info.onExecuted = std::move(chain);
        throw;
    }
    // The callback's name is formatted only when it fails: a reply at rest allocates nothing.
    for (auto& callback : chain) {
        try {
            callback(message);
        } catch (const std::exception& error) {
            engine::LogError("A reply callback of {} failed: {}", message.Code(), error.what());
        } catch (...) {
            engine::LogError("A reply callback of {} failed", message.Code());
        }
    }
    onCommandExecuted.Raise(message);
}

std::string_view BgCommander::LogText(const MMessage& message) {
    // The returned view points into this one buffer, so the next call overwrites it; use it at
    // most once in a log statement.
    _logLine.clear();
    AppendMaskedText(_logLine, message, MessageDirection::Received);
    return _logLine;
}

void BgCommander::SetLock(bool locked) {
    engine::LogInfo("{} commands lock", locked ? "Locking" : "Unlocking");
    // Locking an already held lock keeps its number, so two holders can share one taking, and the
    // first release ends it for both.
    if (locked && !_locked)
        ++_lockGeneration;
    _locked = locked;
    if (!locked)
        _lastProcessTime.reset();
    Fifo();
}

CommandLock BgCommander::Hold() {
    return CommandLock(*this);
}

void BgCommander::Pause() {
    if (!std::exchange(_paused, true))
        engine::LogInfo("Commands paused with {} waiting", _commandQueue.size());
}

void BgCommander::Reset() {
    engine::LogInfo("Command Reset");
    _lastProcessTime.reset();
    // Emptied before the unlock below, whose Fifo would otherwise start a message from the lost
    // connection.
    _commandQueue.clear();
    _paused = false;
    if (_locked)
        SetLock(false);
}

CommandLock::CommandLock(BgCommander& commander) : _commander(&commander), _alive(commander._alive) {
    commander.Lock();
    // Read after Lock, which may have advanced the number.
    _generation = commander._lockGeneration;
}

CommandLock::CommandLock(CommandLock&& other) noexcept
    : _commander(std::exchange(other._commander, nullptr)),
      _alive(std::move(other._alive)),
      _generation(other._generation) {}

CommandLock& CommandLock::operator=(CommandLock&& other) noexcept {
    if (this != &other) {
        // The old lock goes first, while the fields that identify it are still in place.
        engine::CallLogged("Releasing the commands lock", [this] { Release(); });
        _commander = std::exchange(other._commander, nullptr);
        _alive = std::move(other._alive);
        _generation = other._generation;
    }
    return *this;
}

CommandLock::~CommandLock() {
    engine::CallLogged("Releasing the commands lock", [this] { Release(); });
}

bool CommandLock::IsHeld() const {
    // The expiry test has to come before the commander is dereferenced, as the pointer dangles
    // once the dispatcher is gone.
    return _commander && !_alive.expired() && _commander->_locked && _commander->_lockGeneration == _generation;
}

void CommandLock::Release() {
    // Worked out before the fields are cleared. They are cleared before Unlock because that may
    // run another handler, and a repeated Release from there must do nothing.
    const bool held = IsHeld();
    auto* commander = std::exchange(_commander, nullptr);
    _alive.reset();
    if (held)
        commander->Unlock();
}

Command& BgCommander::GetCommand(std::string_view code) const {
    auto command = FindCommand(code);
    if (!command)
        throw std::out_of_range("No command is registered for code " + std::string(code));
    return *command;
}

CommandInfo& BgCommander::GetCommandInfo(std::string_view code) {
    // Throws for an unknown code, so no info entry is created for it; a code registered through
    // the base class gets its default info here on first use.
    GetCommand(code);
    auto [info, added] = _commandInfo.try_emplace(std::string(code));
    if (added)
        info->second = CommandInfo{.code = std::string(code), .timeoutDuration = _defaultTimeout};
    return info->second;
}

void BgCommander::OnNextExecution(std::string_view code, std::function<void(const MMessage&)> callback) {
    GetCommandInfo(code).onExecuted.push_back(std::move(callback));
}

const std::string& BgCommander::CodeOf(std::type_index type) const {
    auto found = _codeOfType.find(type);
    if (found == _codeOfType.end())
        throw std::out_of_range(std::string("No command is registered for ") + type.name());
    return found->second;
}

} // namespace zuviva
