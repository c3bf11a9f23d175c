/*
 * Decodes socket frames into messages for the commands manager and reports how a connection
 * attempt ended.
 */
#include "comms/legacy/Connector.h"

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
    if (m_commands_manager)
        m_commands_manager->ExecuteCommand(message);
}

void Connector::ReportConnect(bool success) {
    // The member is emptied before the call, so a callback runs at most once and may itself set a
    // new one.
    auto callback = std::exchange(m_connect_callback, nullptr);
    if (callback)
        callback(success);
}

} // namespace zuviva
