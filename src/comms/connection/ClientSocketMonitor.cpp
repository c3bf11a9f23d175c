/*
 * Runs a once-a-second loop that sends a keep-alive and times the answer. The controller's events
 * drive it: onConnected starts a fresh loop, onBeginDisconnect and onShutdown end it. The steps
 * share `_sentTime`, which is set when a keep-alive goes out and cleared by any received message,
 * so zero means that none is outstanding. Its age decides the speed, and past the limit
 * onNoResponse makes the controller disconnect.
 */
#include "comms/connection/ClientSocketMonitor.h"

#include "comms/codec/BgMessages.h"
#include "comms/connection/CommsController.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace zuviva {
namespace {

double Now() {
    return engine::Time::Realtime().count();
}

} // namespace

ClientSocketMonitor::ClientSocketMonitor(std::shared_ptr<ClientSocket> client, engine::Ref<CommsController> controller)
    : _client(std::move(client)), _controller(std::move(controller)), _echo(BgMessages::CreateEcho()) {}

ClientSocketMonitor::~ClientSocketMonitor() {
    StopListening();
}

void ClientSocketMonitor::OnCreated() {
    auto controller = _controller.Get();
    controller->onConnected.Subscribe(*this, [this] { Start(); });
    controller->onBeginDisconnect.Subscribe(*this, [this] { Stop(); });
    controller->onShutdown.Subscribe(*this, [this] { Stop(); });
}

void ClientSocketMonitor::Start() {
    // Ends a loop left from an earlier connection, so that two loops don't share `_sentTime` and
    // the receive listener isn't added twice.
    Stop();
    _loop.emplace();
    // Added after the controller's listener, so that a message the dispatcher refuses is no answer.
    _receiveListener = _client->onReceive.Add([this](const MMessage&) { OnMessageReceived(); });
    SetSpeed(ConnectionSpeed::Normal);
    engine::LogInfo("Monitor Start. sent_time:{} isRunning:{}", _sentTime, IsRunning() ? "True" : "False");
    auto loop = Loop(_loop->Token());
}

void ClientSocketMonitor::Stop() {
    if (_loop) {
        // Moved out and reset before the cancel, so that code run by Cancel already sees IsRunning
        // as false and a nested Stop has no loop to end.
        auto loop = std::move(*_loop);
        _loop.reset();
        loop.Cancel();
        SetSpeed(ConnectionSpeed::Slow);
        engine::LogInfo("Monitor Stop. sent_time:{} isRunning:{}", _sentTime, IsRunning() ? "True" : "False");
    }
    StopListening();
    _sentTime = 0;
}

void ClientSocketMonitor::StopListening() {
    if (_receiveListener != 0)
        _client->onReceive.Remove(_receiveListener);
    _receiveListener = 0;
}

double ClientSocketMonitor::ResponseLatency() const {
    return _sentTime == 0 ? 0 : Now() - _sentTime;
}

engine::Task<> ClientSocketMonitor::Loop(engine::CancellationToken token) {
    while (!token.IsCanceled() && Step())
        co_await engine::DelayRealtime(engine::Seconds{1}, token);
}

bool ClientSocketMonitor::Step() {
    if (_sentTime != 0) {
        const double latency = ResponseLatency();
        if (latency >= noResponseTimeout) {
            engine::LogError("SocketMonitor onNoResponse. dt:{} _sent_time:{} realtimeSinceStartup:{} "
                             "noResponseTimeout:{}",
                             latency, _sentTime, Now(), noResponseTimeout);
            // Cleared before the event, so that a listener asking for the latency gets 0.
            _sentTime = 0;
            onNoResponse.Raise();
            Stop();
            return false;
        }
        // With the default limits an age of 2 s is Normal, 3 s is Slow, and 20 s has already given
        // up above.
        SetSpeed(latency >= slowConnectionTimeout ? ConnectionSpeed::Slow : ConnectionSpeed::Normal);
    } else if (_client->IsConnected()) {
        _sentTime = Now();
        // Straight to the socket: the keep-alive leaves no send line and no send time.
        _client->Send(_echo);
        onPing.Raise(_sentTime);
    }
    // A line that the transport has seen go is on its way to the controller, which reconnects and starts this loop
    // afresh; a keep-alive into it would only be dropped.
    onTick.Raise();
    return true;
}

void ClientSocketMonitor::OnMessageReceived() {
    // Tested before `_sentTime` is cleared, since clearing it makes the latency 0. An answer after
    // 5 s leaves the speed Slow; a message while nothing is outstanding reads 0 and restores
    // Normal.
    if (_connectionSpeed == ConnectionSpeed::Slow && ResponseLatency() < slowConnectionTimeout)
        SetSpeed(ConnectionSpeed::Normal);
    _sentTime = 0;
}

void ClientSocketMonitor::SetSpeed(ConnectionSpeed speed) {
    if (speed == _connectionSpeed)
        return;
    _connectionSpeed = speed;
    onConnectionSpeedChange.Raise(speed);
}

} // namespace zuviva
