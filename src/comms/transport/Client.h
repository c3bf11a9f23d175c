#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/framing/Header.h"

namespace zuviva {

/// The threaded TCP client under the game connection: per connection a receive worker and a send worker, which hand
/// framed payloads and connection events to the main thread through a queue. Nothing here decodes messages.
class Client {
public:
    enum class EventType { Connected, Data, Disconnected, Error };

    /// One event for the main thread. `data` holds the payload of `Data` and the text of `Error`.
    struct Message {
        int connectionId = 0;
        EventType eventType = EventType::Data;
        std::string data;
    };

    /// A receive queue that grows past this many events is reported, at most once every ten seconds.
    static constexpr std::size_t MessageQueueSizeWarning = 100000;

    explicit Client(std::shared_ptr<const Header> header, std::int64_t maxMessageSize = 16384);
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    /// Ends the connection and joins its workers.
    ~Client();

    /// Starts an attempt and returns at once; refused while one is under way or up. Every attempt ends in
    /// `Disconnected`, whether it failed or was up.
    void Connect(const std::string& host, int port);
    /// Ends the connection and waits for the receive worker. Its `Disconnected` comes at the next look.
    void Disconnect();
    /// Queues one payload for the send worker. False, after a report, when not connected or too long.
    bool Send(std::string data);

    bool Connected() const;
    bool Connecting() const;

    /// Takes the oldest event of the current connection. Events of an earlier connection never show.
    bool GetNextMessage(Message& message);
    std::size_t ReceiveQueueCount() const;

    const Header& HeaderIO() const { return *_header; }

private:
    struct Connection;

    std::shared_ptr<const Header> _header;
    std::int64_t _maxMessageSize;
    std::shared_ptr<Connection> _connection;
};

} // namespace zuviva
