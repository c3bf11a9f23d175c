#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/result/Result.h"
#include "comms/transport/ClientSocket.h"
#include "engine/time/Clock.h"

namespace zuviva {

/// How long the app waits between attempts to reach the game server, and how many attempts it makes.
class ReconnectProfile {
public:
    /// One key of the delay curve: the share of the attempts made, and the weight of the delay there.
    struct Key {
        double time = 0;
        double value = 0;
    };

    int maxReconnectAttempts = 20;
    double reconnectMinDelaySeconds = 0.5;
    double reconnectMaxDelaySeconds = 10;
    /// Straight between its keys, flat beyond the ends.
    std::vector<Key> reconnectCurve{{0, 0}, {1, 1}};

    /// The wait before attempt `attempt`: none before the first, then between the two limits along the curve.
    engine::Seconds GetDelay(int attempt) const;
    Result<> Validate() const;
    bool IsValid() const { return Validate().isSuccess; }
    /// One line per attempt with its delay and the time since the first, for tuning the curve.
    std::string SimulateReconnectSeq() const;
    std::string ToString() const;

private:
    double CurveAt(double time) const;
};

/// The connection settings of the start-up parameters.
struct ConnectionParams {
    ClientSocket::SocketProtocol socketProtocol = ClientSocket::SocketProtocol::Tcp;
    /// A keep-alive unanswered this long drops the connection.
    double noResponseTimeout = 15;
    /// A keep-alive unanswered this long marks the connection slow.
    double slowConnectionTimeout = 3;
    /// How long a queued handler may hold the command lock, for codes registered without their own time-out.
    double commandLockDefaultTimeout = 10;
    ReconnectProfile reconnect;
};

} // namespace zuviva
