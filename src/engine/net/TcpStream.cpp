/*
 * Connects a non-blocking TCP socket to a host, moves queued bytes out and arriving bytes in, and
 * closes with a reason on failure. The state lives in a shared `Connection`, which a detached
 * resolver thread also holds, so it can outlast its stream. Resolving fills the address list; each
 * `Poll` then carries the connection on, from trying addresses to finishing the connect to writing
 * and reading. `Send` and `Receive` touch only the two byte queues, apart from a first write when
 * open. The connection's mutex guards this state, and an event descriptor wakes a thread that sits
 * in `Wait`.
 */
#include "engine/net/TcpStream.h"

#include "engine/object/KeptRoom.h"

#include <mutex>
#include <thread>

#include <fmt/format.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Stands in for the send time-out in the stall check alone; the socket option is left at the
// system's value when the options give zero.
constexpr std::chrono::milliseconds DefaultSendStallLimit{5000};

struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

std::string SystemError(std::string_view what, int error) {
    return fmt::format("{}: {}", what, std::strerror(error));
}

// Ports are stored in network byte order, so the bytes 0x0F 0xA0 become 4000 through `ntohs`. Any
// family other than the two handled gives an empty string.
std::string EndPointOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &ipv4.sin_addr, text, sizeof text);
        return fmt::format("{}:{}", text, ntohs(ipv4.sin_port));
    }
    if (address.ss_family == AF_INET6) {
        const auto& ipv6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &ipv6.sin6_addr, text, sizeof text);
        // The brackets keep the colons of an IPv6 address apart from the one before the port.
        return fmt::format("[{}]:{}", text, ntohs(ipv6.sin6_port));
    }
    return {};
}

// Splits into whole seconds and the rest in microseconds: 1500 ms becomes 1 s and 500000 us. The
// microseconds must stay below a million, hence the remainder before the multiplication.
timeval TimeValueOf(std::chrono::milliseconds time) {
    return {.tv_sec = static_cast<time_t>(time.count() / 1000),
            .tv_usec = static_cast<suseconds_t>(time.count() % 1000 * 1000)};
}

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

} // namespace

// What the owner, the poll of the loop and the resolver thread share. Its methods other than
// `Wake` and the registry functions expect the caller to hold `mutex`, which is not recursive, so
// they must not call the stream's public members.
struct TcpStream::Connection {
    explicit Connection(Options settings) : options(settings), wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

    const Options options;
    std::mutex mutex;
    State state = State::Connecting;
    // Set on opening and not taken back by `CloseLocked`, which leaves no other trace that a
    // closed stream was once open.
    bool hasConnected = false;
    std::string error;

    // Set by the resolver thread under the mutex once `addresses` is complete; `Poll` starts no
    // attempt before that.
    bool resolved = false;
    std::vector<Address> addresses;
    // Index of the address to try next. Zero means that none has been tried, which is how `Poll`
    // knows to make the first attempt just once.
    std::size_t nextAddress = 0;

    // Closed only when the connection goes, so that a worker blocked in `Wait` never polls a reused descriptor.
    int socket = -1;
    // Made with the connection and unchanged until its end, so `Wait` may use it without the lock.
    int wake = -1;

    std::string outbox;
    std::string inbox;
    // Counts bytes accepted by `Send`, whether or not they have left the outbox.
    std::uint64_t bytesQueued = 0;
    std::uint64_t bytesReceived = 0;
    int localPort = 0;
    int remotePort = 0;
    std::string remoteEndPoint;
    // When the peer last took bytes, or when waiting for it began: on opening, or when bytes enter
    // an empty outbox.
    std::chrono::steady_clock::time_point lastSendProgress;

    ~Connection() {
        if (socket >= 0)
            ::close(socket);
        if (wake >= 0)
            ::close(wake);
    }

    // Adds one to the event counter, which stays readable until `Wait` reads it. Several wakes
    // before that read therefore merge into one, and a wake sent before the waiter sleeps is not
    // lost.
    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
    }

    // The first reason stands: later calls return early, so the `Close` in the destructor cannot
    // wipe an error. The inbox is left alone for a last `Receive`, while bytes still in the outbox
    // are no longer sent, since `Poll` does nothing for a closed stream.
    void CloseLocked(std::string reason) {
        if (state == State::Closed)
            return;
        state = State::Closed;
        error = std::move(reason);
        // Shutting down, unlike closing, wakes a thread that waits on the socket.
        if (socket >= 0)
            ::shutdown(socket, SHUT_RDWR);
        Wake();
    }

    // Tries addresses in the resolver's order until one connects or is under way, and closes the
    // stream when they run out. With three addresses of which the first is refused at once, the
    // loop goes straight on to the second and leaves `nextAddress` at 2.
    void StartNextAddress() {
        while (nextAddress < addresses.size()) {
            const Address& address = addresses[nextAddress++];
            if (socket >= 0)
                ::close(socket);
            socket = ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
            if (socket < 0) {
                error = SystemError("Could not make a socket", errno);
                continue;
            }
            const int on = 1;
            ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            if (options.sendTimeout.count() > 0) {
                const timeval limit = TimeValueOf(options.sendTimeout);
                ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            }
            if (options.receiveTimeout.count() > 0) {
                const timeval limit = TimeValueOf(options.receiveTimeout);
                ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            }
            // A non-blocking connect normally reports `EINPROGRESS`; `FinishConnecting` picks up
            // the outcome later. An immediate success takes the same way, as the socket is then
            // already writable.
            if (::connect(socket, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0 ||
                errno == EINPROGRESS)
                return;
            error = SystemError("Could not connect", errno);
        }
        // The error of the last attempt becomes the stream's reason; the fixed text serves an
        // empty list.
        CloseLocked(error.empty() ? "Could not connect" : error);
    }

    // A socket becomes writable when its connect has ended, well or badly, so a poll without
    // waiting tells whether there is anything to learn yet. `SO_ERROR` then tells which: zero
    // opens the stream, anything else moves on to the next address.
    void FinishConnecting() {
        pollfd entry{.fd = socket, .events = POLLOUT};
        if (::poll(&entry, 1, 0) <= 0)
            return;
        int failure = 0;
        socklen_t length = sizeof failure;
        ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &failure, &length);
        if (failure != 0) {
            error = SystemError("Could not connect", failure);
            StartNextAddress();
            return;
        }
        sockaddr_storage local{};
        sockaddr_storage remote{};
        socklen_t localLength = sizeof local;
        socklen_t remoteLength = sizeof remote;
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localLength);
        ::getpeername(socket, reinterpret_cast<sockaddr*>(&remote), &remoteLength);
        localPort = PortOf(local);
        remotePort = PortOf(remote);
        remoteEndPoint = EndPointOf(remote);
        // An earlier address may have failed before this one connected; its error must not show up
        // as the reason when the stream later closes in good order.
        error.clear();
        state = State::Open;
        hasConnected = true;
        // Bytes may have been queued while connecting. Starting the clock here keeps a slow
        // connect from counting as a stalled peer in the `Write` that follows.
        lastSendProgress = std::chrono::steady_clock::now();
    }

    // Sends until the outbox is empty or the system's buffer is full. `MSG_NOSIGNAL` turns a
    // broken connection into an error code, where a `SIGPIPE` would by default end the process.
    void Write() {
        while (!outbox.empty()) {
            const auto sent = ::send(socket, outbox.data(), outbox.size(), MSG_NOSIGNAL);
            if (sent < 0) {
                if (errno == EINTR)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    CloseLocked(SystemError("Could not send", errno));
                break;
            }
            // The system may take only part: if 3000 of 10000 bytes go, 7000 stay at the front for
            // the next round, in order.
            outbox.erase(0, static_cast<std::size_t>(sent));
            lastSendProgress = std::chrono::steady_clock::now();
        }
        // Reached with bytes left over when the buffer is full or a send failed; in the second
        // case the stream is already closed and this call changes nothing. With a limit of 2500
        // ms, a last progress 2600 ms ago closes the stream.
        if (!outbox.empty() && std::chrono::steady_clock::now() - lastSendProgress > SendStallLimit())
            CloseLocked(
                fmt::format("The peer took nothing for {} s", std::chrono::duration<double>(SendStallLimit()).count()));
    }

    std::chrono::milliseconds SendStallLimit() const {
        return options.sendTimeout.count() > 0 ? options.sendTimeout : DefaultSendStallLimit;
    }

    // Drains the socket into the inbox until it would block, fails or ends. The loop looks at the
    // state each round, so it does not start if `Write` has just closed the stream.
    void Read() {
        char buffer[16384];
        const auto before = inbox.size();
        while (state == State::Open) {
            const auto received = ::recv(socket, buffer, sizeof buffer, 0);
            if (received > 0) {
                inbox.append(buffer, static_cast<std::size_t>(received));
            } else if (received == 0) {
                // Zero bytes mean that the peer has finished sending: a close without a reason,
                // which also ends the loop.
                CloseLocked({});
            } else if (errno == EINTR) {
                continue;
            } else {
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    CloseLocked(SystemError("Could not receive", errno));
                break;
            }
        }
        // Bytes taken from the socket here no longer wake a thread that waits on it, so wake it by hand.
        if (inbox.size() > before)
            Wake();
    }

    static std::mutex& RegistryMutex() {
        static std::mutex mutex;
        return mutex;
    }

    static std::vector<std::weak_ptr<Connection>>& Registry() {
        static std::vector<std::weak_ptr<Connection>> connections;
        return connections;
    }

    // Entries are weak, so being listed keeps no connection alive. Expired ones are swept out
    // here, which bounds the list as streams come and go.
    static void Register(const std::shared_ptr<Connection>& connection) {
        std::lock_guard lock(RegistryMutex());
        auto& registry = Registry();
        std::erase_if(registry, [](const auto& entry) { return entry.expired(); });
        registry.push_back(connection);
    }

    static std::vector<std::shared_ptr<Connection>> Live() {
        std::vector<std::shared_ptr<Connection>> live;
        Live(live);
        return live;
    }
    /// The same into `live`, whose room is kept: for the poll of every frame.
    static void Live(std::vector<std::shared_ptr<Connection>>& live) {
        // This lock covers only the copying. Callers lock the single connections afterwards, so
        // the registry is not held up by a connection's work.
        std::lock_guard lock(RegistryMutex());
        live.clear();
        for (const auto& entry : Registry()) {
            if (auto connection = entry.lock())
                live.push_back(std::move(connection));
        }
    }

    // Each step looks at the state that the one before left, so a single call can start a connect,
    // finish it, write and read. A connect still under way simply waits for the next call.
    void Poll() {
        if (state == State::Connecting && resolved && socket < 0 && nextAddress == 0)
            StartNextAddress();
        if (state == State::Connecting && socket >= 0)
            FinishConnecting();
        if (state == State::Open) {
            Write();
            Read();
        }
    }
};

TcpStream::TcpStream(std::string host, int port, Options options) : _connection(std::make_shared<Connection>(options)) {
    Connection::Register(_connection);
    if (host.empty() || port < 1 || port > 65535) {
        _connection->CloseLocked(fmt::format("Not an address: {}:{}", host, port));
        return;
    }
    // Resolving a name blocks and cannot be interrupted, so it runs apart and a stream closed meanwhile just goes.
    std::thread([connection = _connection, host = std::move(host), port] {
        const Family family = connection->options.family;
        // The port is passed as digits, so `AI_NUMERICSERV` rules out a lookup of service names.
        // Naming the socket type avoids the same address coming back once per type.
        addrinfo hints{.ai_flags = AI_NUMERICSERV,
                       .ai_family = family == Family::IPv4   ? AF_INET
                                    : family == Family::IPv6 ? AF_INET6
                                                             : AF_UNSPEC,
                       .ai_socktype = SOCK_STREAM};
        addrinfo* found = nullptr;
        const int result = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
        std::lock_guard lock(connection->mutex);
        if (result != 0) {
            connection->CloseLocked(fmt::format("Could not find {}: {}", host, ::gai_strerror(result)));
            return;
        }
        for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
            Address address;
            std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
            address.length = static_cast<socklen_t>(entry->ai_addrlen);
            connection->addresses.push_back(address);
        }
        ::freeaddrinfo(found);
        connection->resolved = true;
        connection->Wake();
    }).detach();
}

TcpStream::~TcpStream() {
    Close();
}

void TcpStream::Poll() {
    std::lock_guard lock(_connection->mutex);
    _connection->Poll();
}

void TcpStream::Wait(std::chrono::milliseconds timeout) {
    // `poll` skips a negative descriptor, and the second entry stays that way while the name is
    // being resolved; the resolver's `Wake` then ends the wait.
    pollfd entries[2] = {{.fd = _connection->wake, .events = POLLIN}, {.fd = -1}};
    {
        std::lock_guard lock(_connection->mutex);
        if (_connection->state == State::Closed || !_connection->inbox.empty())
            return;
        if (_connection->socket >= 0) {
            entries[1].fd = _connection->socket;
            // Writability matters only while connecting or with bytes queued. An idle open socket
            // is nearly always writable, so asking for it then would make the wait return at once,
            // over and over.
            entries[1].events =
                _connection->state == State::Connecting || !_connection->outbox.empty() ? POLLIN | POLLOUT : POLLIN;
        }
    }
    // A stalled send must be looked at again in time to honour its limit.
    if (entries[1].events & POLLOUT)
        timeout = std::min(timeout, std::chrono::milliseconds{250});
    ::poll(entries, entries[1].fd >= 0 ? 2 : 1, static_cast<int>(timeout.count()));
    // Only the waiter takes the wake down, once it is awake: a poll on the frame loop that took it down as well
    // could do so between the wake and the waiter's turn, and the waiter, finding nothing, slept on for the whole
    // time-out with bytes in the inbox. What woke it before this is in the stream for the owner's next look.
    std::uint64_t drained = 0;
    // Reading sets the counter back to zero. The descriptor is non-blocking, so this also returns
    // at once when the socket or the time-out ended the wait.
    [[maybe_unused]] const auto read = ::read(_connection->wake, &drained, sizeof drained);
}

std::string TcpStream::RemoteEndPoint() const {
    std::lock_guard lock(_connection->mutex);
    return _connection->remoteEndPoint;
}

TcpStream::State TcpStream::GetState() const {
    std::lock_guard lock(_connection->mutex);
    return _connection->state;
}

bool TcpStream::HasConnected() const {
    std::lock_guard lock(_connection->mutex);
    return _connection->hasConnected;
}

const std::string& TcpStream::Error() const {
    std::lock_guard lock(_connection->mutex);
    return _connection->error;
}

bool TcpStream::Send(std::string_view bytes) {
    std::lock_guard lock(_connection->mutex);
    if (_connection->state == State::Closed)
        return false;
    // After an idle spell the last progress may be a minute old; without a fresh start, the first
    // write that finds the buffer full would count that minute as a stall.
    if (_connection->outbox.empty())
        _connection->lastSendProgress = std::chrono::steady_clock::now();
    _connection->outbox.append(bytes);
    _connection->bytesQueued += bytes.size();
    if (_connection->state == State::Open)
        _connection->Write();
    // A waiter may have gone to sleep without watching for writability; waking it lets its next
    // `Wait` take the queued bytes into account.
    _connection->Wake();
    return true;
}

std::string TcpStream::Receive() {
    std::lock_guard lock(_connection->mutex);
    // Counted when the bytes are handed over, not when they come off the socket. `ListAll` adds
    // what is still in the inbox for owners on the loop.
    _connection->bytesReceived += _connection->inbox.size();
    return std::exchange(_connection->inbox, {});
}

void TcpStream::Close() {
    std::lock_guard lock(_connection->mutex);
    _connection->CloseLocked({});
}

void TcpStream::ListAll(std::vector<Progress>& streams) {
    streams.clear();
    for (const auto& connection : Connection::Live()) {
        std::lock_guard lock(connection->mutex);
        if (connection->state == State::Closed)
            continue;
        streams.push_back({.state = connection->state,
                           .localPort = connection->localPort,
                           .remotePort = connection->remotePort,
                           .bytesQueued = connection->bytesQueued,
                           .bytesReceived = connection->bytesReceived +
                                            (connection->options.ownerOnLoop ? connection->inbox.size() : 0)});
    }
}

void TcpStream::PollAll() {
    // Polled from the app's loop only; the list is handed back empty, so that no closed connection is held.
    static std::vector<std::shared_ptr<Connection>> kept;
    KeptRoom live(kept);
    Connection::Live(live.list);
    for (const auto& connection : live.list) {
        std::lock_guard lock(connection->mutex);
        connection->Poll();
    }
}

} // namespace engine
