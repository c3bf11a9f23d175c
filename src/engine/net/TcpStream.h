#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One outgoing TCP connection with no-delay set. Nothing in it blocks or calls back: its owner calls `Poll` once a
/// frame and then looks at what has happened. To connect again, make a new stream.
class TcpStream {
public:
    enum class State { Connecting, Open, Closed };
    /// The addresses of a host name that a stream tries.
    enum class Family { Any, IPv4, IPv6 };

    struct Options {
        Family family = Family::Any;
        /// Socket time-outs of blocking sends and receives; zero keeps the system's. The stream itself never blocks,
        /// so the send time-out also bounds how long queued bytes wait for the peer to take them (five seconds
        /// without one) before the stream closes.
        std::chrono::milliseconds sendTimeout{0};
        std::chrono::milliseconds receiveTimeout{0};
        /// The owner polls the stream and takes what arrives from the frame loop itself, not from a worker: bytes
        /// that have arrived count as taken (`Progress::bytesReceived`), since the owner's next poll takes them
        /// with no more time passing.
        bool ownerOnLoop = false;
    };

    /// How far a stream has got, for a test that keeps it in step with a server in the same process.
    struct Progress {
        State state = State::Connecting;
        int localPort = 0;
        int remotePort = 0;
        std::uint64_t bytesQueued = 0;
        /// Counts what the owner has taken with `Receive`, so that a count that has caught up with the peer means
        /// the owner holds every byte.
        std::uint64_t bytesReceived = 0;
    };

    /// Starts connecting to a host name or address, of the options' family. Every failure, a malformed host or port,
    /// or a host without an address of that family included, ends in `Closed`.
    TcpStream(std::string host, int port, Options options);
    TcpStream(std::string host, int port) : TcpStream(std::move(host), port, Options{}) {}
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;
    ~TcpStream();

    /// Goes on connecting, writes what is queued and reads what has arrived. A stream whose peer takes nothing for
    /// five seconds, or the send time-out, is closed.
    void Poll();
    /// Blocks until `Poll` has something to do, `Send` or `Close` is called, or the time is up. For a worker thread
    /// that drives the stream; every member may be called from any thread.
    void Wait(std::chrono::milliseconds timeout);

    State GetState() const;
    /// Stays true once closed: a stream can open, receive and close between two looks.
    bool HasConnected() const;
    /// Why the stream closed; empty if the peer or `Close` ended it in good order.
    const std::string& Error() const;
    /// The peer's address and port, such as "127.0.0.1:4000" or "[::1]:4000"; empty until the stream has connected.
    std::string RemoteEndPoint() const;

    /// Writes at once what the system takes and queues the rest. False when the stream is closed.
    bool Send(std::string_view bytes);
    /// Takes the bytes that have arrived, also after the stream has closed.
    std::string Receive();
    void Close();

    /// Lists every stream that is not closed, reusing the caller's storage.
    static void ListAll(std::vector<Progress>& streams);
    static void PollAll();

private:
    struct Connection;
    std::shared_ptr<Connection> _connection;
};

} // namespace engine
