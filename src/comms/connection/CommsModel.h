#pragma once

#include <string>
#include <vector>

#include "engine/async/Event.h"

namespace zuviva {

/// One game server of the configured list.
struct ServerInfo {
    std::string id;
    std::string host;
    int port = 0;
    /// The web-socket port: the configuration's, or the port after `port`.
    int wsPort = 0;

    std::string ToString() const;
};

/// The server list and the quality of the connection as the player sees it.
class CommsModel {
public:
    std::vector<ServerInfo> serverInfo;
    /// Picks a QA address set, from a launch parameter.
    std::string qaOverrideIndex;
    /// A latency from this many seconds counts as slow.
    double slowConnectionTimeout = 3;

    double ResponseLatency() const { return _responseLatency; }
    /// Also sets the meter: 3 below 1 s, 2 below 2 s, 1 below 10 s, else 0.
    void SetResponseLatency(double seconds);
    int ConnectionMeterLevel() const { return _connectionMeterLevel; }
    void SetConnectionMeterLevel(int level);
    bool IsSlowConnection() const { return _responseLatency >= slowConnectionTimeout; }

    engine::Event<int> onConnectionLevelChanged;

private:
    double _responseLatency = 0;
    int _connectionMeterLevel = 3;
};

} // namespace zuviva
