/*
 * Drives the game connection through the states Disconnected, Connecting, Connected and
 * Terminated. Init has to run before BeginConnect, as it builds the selector, the client and the
 * monitor. An attempt goes from BeginConnect, perhaps through a timer, to Connect, and the
 * client's events report the outcome. A lost line or failed attempt goes through OnDisconnected to
 * Reconnect, which tries the next server or terminates. Received messages go to the commander,
 * which is paused while a line is dropped and reset afterwards. Once Terminated, BeginConnect and
 * Reconnect open no new line.
 */
#include "comms/connection/CommsController.h"

#include <algorithm>

#include <fmt/format.h>

#include "comms/connection/ClientSocketMonitor.h"
#include "comms/dispatch/LogMask.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace zuviva {
namespace {

/// Before the scene's updates, so that handlers see this frame's messages.
constexpr int PollOrder = 50;
/// The delayed-connect timer never waits less.
constexpr engine::Seconds ShortestDelay{0.1};

const char* Text(bool value) {
    return value ? "True" : "False";
}

double Now() {
    return engine::Time::Realtime().count();
}

} // namespace

std::string_view ToString(CommsController::State state) {
    switch (state) {
    case CommsController::State::Disconnected:
        return "Disconnected";
    case CommsController::State::Connecting:
        return "Connecting";
    case CommsController::State::Connected:
        return "Connected";
    case CommsController::State::Terminated:
        return "Terminated";
    }
    return "Unknown";
}

std::string_view ToString(CommsController::TerminationReason reason) {
    using enum CommsController::TerminationReason;
    switch (reason) {
    case MaxReconnectAttempts:
        return "MaxReconnectAttempts";
    case UserConnectedFromOtherDevice:
        return "UserConnectedFromOtherDevice";
    case Maintenance:
        return "Maintenance";
    case Inactivity:
        return "Inactivity";
    case UserBanned:
        return "UserBanned";
    case CountryBanned:
        return "CountryBanned";
    case Cheat:
        return "Cheat";
    }
    return "Unknown";
}

CommsController::CommsController(ConnectionParams params, std::shared_ptr<CommsModel> model)
    : _params(std::move(params)),
      _model(std::move(model)),
      _commander(engine::Seconds{_params.commandLockDefaultTimeout}) {
    if (auto valid = _params.reconnect.Validate(); !valid.isSuccess)
        LogError("BAD reconnectParams. reconnect" + _params.reconnect.ToString() + " error:" + valid.ToString());
}

CommsController::~CommsController() {
    if (_loop)
        _loop->RemovePhase(_pollPhase);
    // The listeners capture `this`, and the client can outlive the controller through the poll
    // phase, which holds it too.
    if (_client)
        DropClientListeners();
}

void CommsController::Init(engine::FrameLoop& loop) {
    std::string servers;
    for (const auto& server : _model->serverInfo)
        servers += (servers.empty() ? "" : ";") + server.ToString();
    Log("Init Start .servers:" + servers);

    // Throws on an empty list, before any client, listener or poll phase has been made.
    _selector.emplace(_model->serverInfo, _params.socketProtocol);
    _client = _selector->CreateClient();
    // Each entry adds a listener as it is built and keeps the call that removes it again. The
    // removals hold the client themselves, so they don't depend on `_client`.
    _clientListeners = {
        [client = _client, id = _client->onConnected.Add([this] { OnConnected(); })] {
            client->onConnected.Remove(id);
        },
        [client = _client, id = _client->onDisconnected.Add([this] { OnDisconnected(); })] {
            client->onDisconnected.Remove(id);
        },
        [client = _client, id = _client->onBeginDisconnect.Add([this] { OnBeginDisconnect(); })] {
            client->onBeginDisconnect.Remove(id);
        },
        [client = _client, id = _client->onReceive.Add([this](const MMessage& message) { OnReceive(message); })] {
            client->onReceive.Remove(id);
        },
        [client = _client, id = _client->onError.Add([this](const std::string& error) { OnError(error); })] {
            client->onError.Remove(id);
        },
    };

    _monitor = engine::Object::Create<ClientSocketMonitor>(_client, engine::Ref<CommsController>::From(*this));
    _monitor->noResponseTimeout = _params.noResponseTimeout;
    _monitor->slowConnectionTimeout = _params.slowConnectionTimeout;
    _model->slowConnectionTimeout = _params.slowConnectionTimeout;
    _monitor->onNoResponse.Subscribe(*this, [this] { Disconnect(); });
    _monitor->onConnectionSpeedChange.Subscribe(
        *this, [this](ConnectionSpeed) { _model->SetResponseLatency(_monitor->ResponseLatency()); });
    _monitor->onPing.Subscribe(*this, [this](double sentTime) { onPing.Raise(sentTime); });

    // On a repeated Init the old phase goes first, so that the earlier client is no longer polled.
    if (_loop)
        _loop->RemovePhase(_pollPhase);
    _loop = &loop;
    // The client is held by the phase, so that a frame under way keeps it while the controller goes.
    _pollPhase = loop.AddPhase(PollOrder, "comms", [client = _client] { client->Poll(); });

    SetState(State::Disconnected);
    _hadDisconnect = false;
    Log("Init Done. clientSocket:TCPClient");
}

void CommsController::SetActivityTest(std::function<bool()> isActive) {
    _isActive = isActive;
    _commander.SetActivityTest(std::move(isActive));
}

// Gives what is left of the profile's delay, counted from the last attempt: with a delay of 5 s
// and 2 s gone, 3 s remain; after 6 s it is 0. With no attempt counted since the start or the last
// successful connection, there is no wait.
engine::Seconds CommsController::ResolvePreConnectDelay() const {
    if (_connectionAttemptCount == 0)
        return engine::Seconds{0};
    const auto delay = _params.reconnect.GetDelay(_connectionAttemptCount);
    const engine::Seconds elapsed{Now() - _lastConnectionAttemptTime};
    return delay <= elapsed ? engine::Seconds{0} : delay - elapsed;
}

bool CommsController::BeginConnect() {
    Log("BeginConnect");
    // A waiting timer already counts as Connecting, so a second call during the delay returns
    // false and doesn't start another timer.
    if (IsConnected() || _current != State::Disconnected)
        return false;
    SetState(State::Connecting);
    const auto delay = ResolvePreConnectDelay();
    if (delay <= engine::Seconds{0}) {
        Log(fmt::format("BeginConnect Will Connect to:{} {} immediately", _selector->Host(), _selector->Port()));
        Connect();
    } else {
        Log(fmt::format("BeginConnect Will Connect to:{} {} after delay:{}", _selector->Host(), _selector->Port(),
                        delay.count()));
        // The source stays in the member so that SetState can cancel the wait. A short remainder,
        // such as 0.02 s, is raised to 0.1 s.
        _preConnectDelayTimer.emplace();
        auto timer = ConnectAfter(std::max(delay, ShortestDelay), _preConnectDelayTimer->Token());
    }
    return true;
}

engine::Task<> CommsController::ConnectAfter(engine::Seconds delay, engine::CancellationToken token) {
    co_await engine::DelayRealtime(delay, token);
    // Cleared before Connect, so that the next change of state doesn't take the finished timer for
    // one that still has to be cancelled.
    _preConnectDelayTimer.reset();
    Connect();
}

void CommsController::Connect() {
    if (_current != State::Connecting || IsConnected()) {
        LogError("Connect CANCELLED as state changed during connect delay");
        return;
    }
    Log(fmt::format("Connecting to host:{} port:{} connectionAttemptCount:{}", _selector->Host(), _selector->Port(),
                    _connectionAttemptCount));
    _client->Connect(_selector->Host(), _selector->Port());
    // The time and the count decide how long the next attempt waits; Reconnect also checks the
    // count against the limit.
    _lastConnectionAttemptTime = Now();
    ++_connectionAttemptCount;
}

void CommsController::OnConnected() {
    Log(fmt::format("OnConnected CONNECTED TO SERVER connectionAttemptCount:{}", _connectionAttemptCount));
    // After a success the count starts again, so a later loss gets the full number of attempts and
    // the first of them goes without delay.
    _connectionAttemptCount = 0;
    SetState(State::Connected);
    // A line that went without its loss being dealt with may have left the queue paused: the new one starts afresh.
    if (_commander.IsPaused())
        _commander.Reset();
    // Raised last: listeners find the state Connected, which Send requires, and a queue that is no
    // longer paused. The monitor starts its loop from this event.
    onConnected.Raise();
}

// Takes both a lost line and a failed attempt, reported by the client or found by Resume. In the
// other two states it returns without a retry.
void CommsController::OnDisconnected() {
    engine::LogInfo("CommsController.OnDisconnected");
    if (_current == State::Connected) {
        SetState(State::Disconnected);
        // The listeners end the match's flows, and those release the lock: what the dead line brought must not
        // start meanwhile, and is dropped after them.
        _commander.Pause();
        onDisconnected.Raise();
        _commander.Reset();
    } else if (_current == State::Connecting) {
        // A failed attempt had no session to end, so onDisconnected isn't raised and the queue is
        // left alone.
        SetState(State::Disconnected);
    } else {
        return;
    }
    // The switch lasts for one loss: SimulateDisconnect sets it, and the next loss skips the retry
    // and clears it here.
    if (_production || !_disableAutoReconnect) {
        Reconnect();
    } else {
        _disableAutoReconnect = false;
        Log("Manually disabled auto re connect on qa env");
    }
}

// Moves to the next server before each attempt. With a limit of 3, a lost connection starts at
// count 0 and attempts are made at counts 0, 1 and 2; when the third fails, the count is 3 and the
// controller terminates.
bool CommsController::Reconnect() {
    engine::LogInfo("CommsController.Reconnect");
    if (!IsAppActive()) {
        Log("Aborting disconnect since application is in background");
        return false;
    }
    if (_connectionAttemptCount < _params.reconnect.maxReconnectAttempts) {
        _selector->NextServer();
        Log("Switching Server");
        BeginConnect();
        return true;
    }
    // The reason and the state are set before onShutdown, so that its listeners can read them. The
    // client's listeners go first too, so that a late client event changes nothing.
    _terminationReason = TerminationReason::MaxReconnectAttempts;
    SetState(State::Terminated);
    DropClientListeners();
    onShutdown.Raise();
    return false;
}

void CommsController::SetState(State state) {
    const auto old = _current;
    _current = state;
    // Leaving Connecting in any way ends a pending delay. The timer is moved out and the member
    // reset before the cancel, so that code run by Cancel doesn't find it again.
    if (state != State::Connecting && _preConnectDelayTimer) {
        auto timer = std::move(*_preConnectDelayTimer);
        _preConnectDelayTimer.reset();
        timer.Cancel();
        LogError("reconnectDelayTimer onStop while not state != connecting");
    }
    // Only the loss of an established line counts. A failed attempt comes from Connecting, so the
    // connection that follows it can still be the first.
    if (state == State::Disconnected && old == State::Connected)
        _hadDisconnect = true;
    Log(fmt::format("Change State from:{} to:{}", zuviva::ToString(old), zuviva::ToString(state)));
}

// Only asks the client to close. The state changes in OnDisconnected, once the client reports the
// line gone.
void CommsController::Disconnect() {
    if (!IsConnected()) {
        LogError("Disconnect Aborted while not connected.");
        return;
    }
    Log("Disconnect while isConnected.");
    _client->Disconnect();
}

// The pause lasts until OnDisconnected resets the queue, or until OnConnected does so for the next
// line.
void CommsController::OnBeginDisconnect() {
    engine::LogInfo("CommsController.OnBeginDisconnect");
    // The line is being let go: its listeners may already end the match's flows.
    _commander.Pause();
    onBeginDisconnect.Raise();
}

// While connected this only drops the line, and OnDisconnected makes the retry. Without a line it
// retries directly, but not while an attempt is pending or after termination.
void CommsController::BeginReconnect() {
    engine::LogInfo("CommsController.BeginReconnect");
    if (IsConnected())
        _client->Disconnect();
    else if (_current != State::Disconnected)
        engine::LogError("[CommsController.BeginReconnect] [Reconnect Not Supported from current state]");
    else
        Reconnect();
}

void CommsController::ShutDown(TerminationReason reason) {
    if (_current == State::Terminated)
        return;
    // From here on received messages no longer reach the commander, and closing the line raises
    // neither onBeginDisconnect nor onDisconnected.
    DropClientListeners();
    _terminationReason = reason;
    SetState(State::Terminated);
    if (reason != TerminationReason::Cheat)
        LogError(fmt::format("Comms ShutDown due to reason:{}", zuviva::ToString(reason)));
    if (IsConnected()) {
        // The listener has to remove itself, but its id is known only after Add returns, so both
        // share it through the pointer. onShutdown waits here until the client reports the line
        // closed.
        auto id = std::make_shared<int>(0);
        *id = _client->onDisconnected.Add([this, id, client = _client] {
            client->onDisconnected.Remove(*id);
            onShutdown.Raise();
        });
        // Lets the destructor remove the listener, which captures `this`, if the controller goes
        // before the line has closed.
        _clientListeners.push_back([id, client = _client] { client->onDisconnected.Remove(*id); });
        _client->Disconnect();
    } else {
        onShutdown.Raise();
    }
}

void CommsController::Resume() {
    if (_current == State::Terminated)
        return;
    Log("OnBackFromBackground");
    // The state names a line or an attempt, but the socket is down. This includes a pending
    // connect delay: OnDisconnected cancels its timer, and Reconnect plans a new attempt on the
    // next server.
    if (!IsConnected() && _current != State::Disconnected) {
        Log("socket was disconnected in the background, calling OnDisconnected");
        OnDisconnected();
    }
}

bool CommsController::Send(const MMessage& message) {
    if (_current != State::Connected) {
        // The caller hears of it and nothing is kept: while the line is down this is the expected answer.
        engine::LogWarning("CommsController SOCKET NOT CONNECTED SEND FAILED {} {}", message.Code(), ToString());
        return false;
    }
    const auto& code = message.Code();
    const auto& command = _commander.GetCommand(code);
    if (code != "XX")
        engine::LogInfo("SEND {}:{}", command.ClassName(), MaskedText(message, MessageDirection::Sent));
    // Recorded before the socket gets the message, so that the time is in place when an answer is
    // dispatched.
    _commander.SetCommandSendTime(code, engine::Time::Realtime());
    _client->Send(message);
    return true;
}

bool CommsController::IsConnected() const {
    // Before Init there is no client, which counts as not connected. ToString needs this, as the
    // constructor may already log through it.
    return _client && _client->IsConnected();
}

void CommsController::OnReceive(const MMessage& message) {
    _commander.ExecuteCommand(message);
}

void CommsController::OnError(const std::string& error) {
    LogError("OnError. error:" + error);
}

void CommsController::SimulateDisconnect() {
    if (_production)
        return;
    // Set before Disconnect, since OnDisconnected reads it and may run before that call returns.
    _disableAutoReconnect = true;
    Log("SimulateDisconnect");
    Disconnect();
}

void CommsController::SimulateDisconnectReconnect() {
    if (_production)
        return;
    _disableAutoReconnect = false;
    Log("SimulateDisconnectReconnect");
    Disconnect();
}

void CommsController::DropClientListeners() {
    // The member is emptied first, so that a nested call finds nothing and each removal runs once.
    auto listeners = std::exchange(_clientListeners, {});
    for (auto& remove : listeners)
        remove();
}

std::string CommsController::ToString() const {
    return fmt::format("[ isConnected:{} state:{} connectionAttemptCount:{} lastConnectionAttemptDate{} "
                       "reconnectParams:{} reconnectDelayTimer running:{} host:{} port:{} impl:TCPClient]",
                       Text(IsConnected()), zuviva::ToString(_current), _connectionAttemptCount,
                       _lastConnectionAttemptTime, _params.reconnect.ToString(),
                       Text(_preConnectDelayTimer.has_value()), _selector ? _selector->Host() : "",
                       _selector ? _selector->Port() : 0);
}

void CommsController::Log(const std::string& text) const {
    engine::LogInfo("COMMS {} {}", text, ToString());
}

void CommsController::LogError(const std::string& text) const {
    engine::LogError("CommsController {} {}", text, ToString());
}

} // namespace zuviva
