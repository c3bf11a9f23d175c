#include "comms/transport/Client.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "comms/transport/FrameReader.h"
#include "engine/async/Backlog.h"
#include "engine/log/Log.h"
#include "engine/net/TcpStream.h"

namespace zuviva {
namespace {

/// The events for the main thread in the order they came, in room that is kept: the main thread takes them every
/// frame, so the list is mostly empty, and a double-ended queue would make and free a block every few messages.
class ReceiveQueue {
public:
    using Message = Client::Message;

    void Push(Message message) { _items.push_back(std::move(message)); }
    bool Take(Message& message) {
        if (_next == _items.size())
            return false;
        message = std::move(_items[_next]);
        if (++_next == _items.size()) {
            _items.clear();
            _next = 0;
        }
        return true;
    }
    std::size_t Size() const { return _items.size() - _next; }

private:
    std::vector<Message> _items;
    std::size_t _next = 0;
};

} // namespace

// Everything one attempt owns, so that a late worker of an earlier connection touches nothing of the next one.
struct Client::Connection final : engine::Backlog::Source {
    Connection(std::string host, int port, const Header& header, std::int64_t maxMessageSize)
        : host(std::move(host)), port(port), header(header), maxMessageSize(maxMessageSize), stream(this->host, port) {}

    const std::string host;
    const int port;
    const Header& header;
    const std::int64_t maxMessageSize;
    engine::TcpStream stream;

    std::atomic<bool> connecting{true};
    std::atomic<bool> connected{false};

    mutable std::mutex receiveMutex;
    ReceiveQueue receiveQueue;
    // What the main thread has been told, kept under the receive lock with the events themselves.
    bool reportedConnected = false;
    bool reportedEnd = false;
    std::chrono::steady_clock::time_point lastQueueWarning = std::chrono::steady_clock::now();

    mutable std::mutex sendMutex;
    std::condition_variable sendPending;
    std::vector<std::string> sendQueue;
    bool sendStopping = false;
    // A batch taken from the queue and not yet handed to the stream.
    bool sendWriting = false;

    std::thread receiveThread;
    std::thread sendThread;

    void Queue(EventType type, std::string data = {}) {
        std::lock_guard lock(receiveMutex);
        QueueLocked(type, std::move(data));
    }

    void QueueLocked(EventType type, std::string data) {
        reportedConnected = reportedConnected || type == EventType::Connected;
        reportedEnd = reportedEnd || type == EventType::Disconnected;
        receiveQueue.Push({.eventType = type, .data = std::move(data)});
        if (receiveQueue.Size() > MessageQueueSizeWarning &&
            std::chrono::steady_clock::now() - lastQueueWarning > std::chrono::seconds{10}) {
            engine::LogWarning("ReceiveLoop: messageQueue is getting big({}), try calling GetNextMessage more often. "
                               "You can call it more than once per frame!",
                               receiveQueue.Size());
            lastQueueWarning = std::chrono::steady_clock::now();
        }
    }

    void ReceiveLoop() {
        FrameReader reader(header, maxMessageSize);
        std::string reason;
        while (true) {
            stream.Poll();
            if (!connected && stream.HasConnected()) {
                connecting = false;
                sendThread = std::thread([this] { SendLoop(); });
                connected = true;
                Queue(EventType::Connected);
            }
            try {
                // Taking the bytes and queueing their frames is one step for the main thread: a test clock that
                // waits until the stream has taken every byte then finds all their frames at the next drain.
                std::lock_guard lock(receiveMutex);
                reader.Append(stream.Receive());
                while (auto frame = reader.Next())
                    QueueLocked(EventType::Data, std::move(*frame));
            } catch (const FrameError& error) {
                engine::LogWarning("{}", error.what());
                reason = error.what();
                stream.Close();
            }
            if (stream.GetState() == engine::TcpStream::State::Closed)
                break;
            stream.Wait(std::chrono::seconds{1});
        }
        if (reason.empty())
            reason = stream.Error().empty() ? "closed" : stream.Error();

        if (connected) {
            engine::LogInfo("ReceiveLoop: finished receive function for connectionId=0 reason: {}", reason);
        } else {
            Queue(EventType::Error,
                  fmt::format("Client Recv: failed to connect to ip={} port={} reason={}", host, port, reason));
        }
        {
            std::lock_guard lock(sendMutex);
            sendStopping = true;
            sendQueue.clear();
        }
        sendPending.notify_all();
        if (sendThread.joinable())
            sendThread.join();
        connected = false;
        // Cleared before `Disconnected` is seen, or the reconnection that it starts would be refused.
        connecting = false;
        Queue(EventType::Disconnected);
    }

    void SendLoop() {
        std::string packet;
        while (true) {
            std::vector<std::string> batch;
            {
                std::unique_lock lock(sendMutex);
                sendWriting = false;
                sendPending.wait(lock, [this] { return sendStopping || !sendQueue.empty(); });
                if (sendStopping)
                    return;
                batch.swap(sendQueue);
                sendWriting = true;
            }
            packet.clear();
            for (const auto& message : batch)
                AppendFrame(packet, message, header);
            // The whole batch goes out in one write.
            if (!stream.Send(packet)) {
                engine::LogInfo("Send: stream.Write exception: {}",
                                stream.Error().empty() ? "the stream is closed" : stream.Error());
                std::lock_guard lock(sendMutex);
                sendWriting = false;
                return;
            }
        }
    }

    // The workers owe the main thread the attempt's outcome until it is reported, the end from the moment the
    // stream closes until that is reported, and every payload given to `Send` until the stream has it.
    bool Owes() const override {
        const auto state = stream.GetState();
        {
            std::lock_guard lock(receiveMutex);
            if (!reportedEnd && (!reportedConnected || state == engine::TcpStream::State::Closed))
                return true;
        }
        std::lock_guard lock(sendMutex);
        return sendWriting || !sendQueue.empty();
    }
};

Client::Client(std::shared_ptr<const Header> header, std::int64_t maxMessageSize)
    : _header(std::move(header)), _maxMessageSize(maxMessageSize) {}

Client::~Client() {
    Disconnect();
}

void Client::Connect(const std::string& host, int port) {
    if (Connecting() || Connected()) {
        engine::LogInfo("Aborting connect. connecting:{} connected:{}", Connecting() ? "True" : "False",
                        Connected() ? "True" : "False");
        return;
    }
    if (_connection && _connection->receiveThread.joinable())
        _connection->receiveThread.join();
    _connection = std::make_shared<Connection>(host, port, *_header, _maxMessageSize);
    engine::Backlog::Add(_connection);
    _connection->receiveThread = std::thread([connection = _connection] { connection->ReceiveLoop(); });
}

void Client::Disconnect() {
    if (!_connection || !_connection->receiveThread.joinable())
        return;
    _connection->stream.Close();
    _connection->receiveThread.join();
}

bool Client::Send(std::string data) {
    if (!Connected()) {
        engine::LogWarning("Client.Send: not connected!");
        return false;
    }
    const auto limit = std::min(_maxMessageSize, _header->MaxLength());
    if (static_cast<std::int64_t>(data.size()) > limit) {
        _connection->Queue(EventType::Error,
                           fmt::format("Client.Send: message too big: {}. Limit: {}", data.size(), _maxMessageSize));
        return false;
    }
    {
        std::lock_guard lock(_connection->sendMutex);
        _connection->sendQueue.push_back(std::move(data));
    }
    _connection->sendPending.notify_one();
    return true;
}

bool Client::Connected() const {
    return _connection && _connection->connected && _connection->stream.GetState() == engine::TcpStream::State::Open;
}

bool Client::Connecting() const {
    return _connection && _connection->connecting;
}

bool Client::GetNextMessage(Message& message) {
    if (!_connection)
        return false;
    std::lock_guard lock(_connection->receiveMutex);
    return _connection->receiveQueue.Take(message);
}

std::size_t Client::ReceiveQueueCount() const {
    if (!_connection)
        return 0;
    std::lock_guard lock(_connection->receiveMutex);
    return _connection->receiveQueue.Size();
}

} // namespace zuviva
