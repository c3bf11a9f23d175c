#include "dormant/connectors/Connector.h"

#include "engine/log/Log.h"

namespace zuviva {

void Connector::Deliver(std::string_view frame) {
    if (showRawMessage)
        engine::LogInfo("***** Raw message={}", frame);
    MMessage message;
    try {
        message = m_decoder.Decode(frame);
    } catch (const DecodeError& error) {
        engine::LogError("Cannot decode a message from the socket: {}", error.what());
        return;
    }
    if (!m_commands_manager)
        return;
    // A handler that fails ends only its own message: the frames after it on the line are still whole.
    try {
        m_commands_manager->ExecuteCommand(message);
    } catch (const std::exception& error) {
        engine::LogError("BgSocket: onDataRcvd - ERROR:{}", error.what());
    }
}

void Connector::ReportConnect(bool success) {
    auto callback = std::exchange(m_connect_callback, nullptr);
    if (callback)
        callback(success);
}

} // namespace zuviva
