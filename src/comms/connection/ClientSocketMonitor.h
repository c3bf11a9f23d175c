#pragma once

#include <memory>
#include <optional>

#include "comms/codec/MMessage.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"

namespace zuviva {

class ClientSocket;
class CommsController;

enum class ConnectionSpeed { Normal = 0, Slow = 1 };

/// Keeps the game connection alive and measures it: while it is up, sends the keep-alive "XX" once a second
/// whenever none is outstanding, and counts any message from the server as the answer. An answer that is late
/// marks the connection slow; none within the no-response limit asks the controller to drop the connection.
class ClientSocketMonitor final : public engine::Object {
public:
    ClientSocketMonitor(std::shared_ptr<ClientSocket> client, engine::Ref<CommsController> controller);
    ~ClientSocketMonitor() override;

    double slowConnectionTimeout = 3;
    double noResponseTimeout = 20;

    void Start();
    void Stop();
    /// Seconds since the outstanding keep-alive went out; 0 when none is.
    double ResponseLatency() const;
    bool IsRunning() const { return _loop.has_value(); }
    ConnectionSpeed Speed() const { return _connectionSpeed; }

    engine::Event<ConnectionSpeed> onConnectionSpeedChange;
    engine::Event<> onNoResponse;
    /// The real time at which a keep-alive went out.
    engine::Event<double> onPing;
    engine::Event<> onTick;

protected:
    void OnCreated() override;

private:
    engine::Task<> Loop(engine::CancellationToken token);
    /// One beat; false when the connection was given up.
    bool Step();
    void OnMessageReceived();
    void SetSpeed(ConnectionSpeed speed);
    void StopListening();

    std::shared_ptr<ClientSocket> _client;
    engine::Ref<CommsController> _controller;
    const MMessage _echo;
    std::optional<engine::CancellationSource> _loop;
    int _receiveListener = 0;
    /// Real time at which the outstanding keep-alive went out; 0 when none is.
    double _sentTime = 0;
    ConnectionSpeed _connectionSpeed = ConnectionSpeed::Normal;
};

} // namespace zuviva
