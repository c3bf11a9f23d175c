/*
 * Turns a response latency into a meter level from 0 to 3 and raises the level event on each set,
 * even when the level stays the same.
 */
#include "comms/connection/CommsModel.h"

#include <fmt/format.h>

namespace zuviva {

std::string ServerInfo::ToString() const {
    return fmt::format("ServerInfo[id:{} host:{} port:{} wsPort:{}]", id, host, port, wsPort);
}

void CommsModel::SetResponseLatency(double seconds) {
    _responseLatency = seconds;
    SetConnectionMeterLevel(seconds < 1 ? 3 : seconds < 2 ? 2 : seconds < 10 ? 1 : 0);
}

void CommsModel::SetConnectionMeterLevel(int level) {
    _connectionMeterLevel = level;
    onConnectionLevelChanged.Raise(level);
}

} // namespace zuviva
