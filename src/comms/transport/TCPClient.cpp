#include "comms/transport/TCPClient.h"

#include "common/framing/BigEndianHeader.h"
#include "engine/log/Log.h"

namespace zuviva {

TCPClient::TCPClient() : _client(std::make_shared<UShortHeader>(), MaxMessageSize) {}

void TCPClient::Connect(const std::string& host, int port) {
    _client.Connect(host, port);
}

void TCPClient::Disconnect() {
    _client.Disconnect();
    onBeginDisconnect.Raise();
}

void TCPClient::Send(const MMessage& message) {
    // Nothing is kept for a later connection, and the lost line is already being dealt with: after a reconnection
    // the app logs in again and asks afresh. So a message that finds the line gone is dropped with a warning.
    if (!_client.Connected()) {
        engine::LogWarning("Socket Send While Disconnected error! {} dropped", message.Code());
        return;
    }
    _client.Send(_encoder.Encode(message));
}

bool TCPClient::IsConnected() const {
    return _client.Connected();
}

void TCPClient::Poll() {
    Client::Message event;
    while (_client.GetNextMessage(event)) {
        try {
            switch (event.eventType) {
            case Client::EventType::Connected:
                onConnected.Raise();
                break;
            case Client::EventType::Data:
                onReceive.Raise(_decoder.Decode(event.data));
                break;
            case Client::EventType::Disconnected:
                onDisconnected.Raise();
                break;
            case Client::EventType::Error:
                onError.Raise(event.data);
                break;
            }
        } catch (const std::exception& error) {
            engine::LogError("BgSocket: onDataRcvd - ERROR:{}", error.what());
            try {
                onError.Raise(error.what());
            } catch (const std::exception& nested) {
                engine::LogError("BgSocket: onError - ERROR:{}", nested.what());
            }
        }
    }
}

} // namespace zuviva
