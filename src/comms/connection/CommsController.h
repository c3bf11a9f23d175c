#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comms/connection/ClientSelector.h"
#include "comms/connection/ConnectionParams.h"
#include "comms/dispatch/BgCommander.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/FrameLoop.h"
#include "engine/async/Task.h"

namespace zuviva {

class ClientSocketMonitor;

/// The app's one connection to the game server: picks the server, connects, retries a lost connection on the next
/// server of the list after the reconnect profile's delay, gives up after its number of attempts, ends the
/// connection for good with a reason, and hands every received message to its dispatcher.
class CommsController final : public engine::Object {
public:
    enum class State { Disconnected = 0, Connecting = 1, Connected = 2, Terminated = 3 };
    enum class TerminationReason {
        MaxReconnectAttempts = 0,
        UserConnectedFromOtherDevice = 1,
        Maintenance = 2,
        Inactivity = 3,
        UserBanned = 4,
        CountryBanned = 5,
        Cheat = 6
    };

    CommsController(ConnectionParams params, std::shared_ptr<CommsModel> model);
    ~CommsController() override;

    /// Builds the client and the monitor over the model's server list, and polls the client once a frame in `loop`.
    /// An empty server list throws std::out_of_range.
    void Init(engine::FrameLoop& loop);
    /// Starts an attempt, now or after the profile's delay; false while connected or not disconnected.
    bool BeginConnect();
    void Connect();
    void Disconnect();
    void BeginReconnect();
    bool Reconnect();
    void ShutDown(TerminationReason reason);
    void Resume();
    /// Hands a message to the socket; false, with an error line, unless connected. A code without a handler throws
    /// std::out_of_range and nothing is sent.
    bool Send(const MMessage& message);

    bool IsConnected() const;
    bool IsFirstConnection() const { return IsConnected() && !_hadDisconnect; }
    bool HadDisconnect() const { return _hadDisconnect; }
    State GetState() const { return _current; }
    TerminationReason GetTerminationReason() const { return _terminationReason; }
    BgCommander& Commander() { return _commander; }
    ClientSocketMonitor& Monitor() const { return *_monitor; }
    const ConnectionParams& Params() const { return _params; }
    const ClientSelector& Selector() const { return *_selector; }

    /// Whether the app is in front; a lost connection is not retried, nor a queued message started, while not.
    void SetActivityTest(std::function<bool()> isActive);
    bool IsAppActive() const { return !_isActive || _isActive(); }
    /// Production builds ignore the QA switch that turns off the next automatic reconnect.
    void SetProductionBuild(bool production) { _production = production; }
    void SimulateDisconnect();
    void SimulateDisconnectReconnect();

    std::string ToString() const;

    engine::Event<> onConnected;
    engine::Event<> onDisconnected;
    engine::Event<> onBeginDisconnect;
    engine::Event<> onShutdown;
    /// The real time at which a keep-alive went out.
    engine::Event<double> onPing;

private:
    void OnConnected();
    void OnDisconnected();
    void OnBeginDisconnect();
    void OnReceive(const MMessage& message);
    void OnError(const std::string& error);

    void SetState(State state);
    engine::Seconds ResolvePreConnectDelay() const;
    engine::Task<> ConnectAfter(engine::Seconds delay, engine::CancellationToken token);
    void DropClientListeners();
    void Log(const std::string& text) const;
    void LogError(const std::string& text) const;

    ConnectionParams _params;
    std::shared_ptr<CommsModel> _model;
    BgCommander _commander;
    std::optional<ClientSelector> _selector;
    std::shared_ptr<ClientSocket> _client;
    std::shared_ptr<ClientSocketMonitor> _monitor;
    std::vector<std::function<void()>> _clientListeners;
    engine::FrameLoop* _loop = nullptr;
    engine::FrameLoop::PhaseId _pollPhase = 0;

    State _current = State::Disconnected;
    TerminationReason _terminationReason = TerminationReason::MaxReconnectAttempts;
    int _connectionAttemptCount = 0;
    double _lastConnectionAttemptTime = 0;
    std::optional<engine::CancellationSource> _preConnectDelayTimer;
    bool _hadDisconnect = false;
    bool _disableAutoReconnect = false;
    bool _production = false;
    std::function<bool()> _isActive;
};

std::string_view ToString(CommsController::State state);
std::string_view ToString(CommsController::TerminationReason reason);

} // namespace zuviva
