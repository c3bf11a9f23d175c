/*
 * Runs the sandbox server from the caller's own polling: `Poll` moves the clock, handles socket
 * traffic, sends replies that have fallen due, serves HTTP and then lets the match module run.
 * Incoming bytes go from `SocketServer` to `State::OnBytes`, which cuts them into messages for
 * `Handle`. Outgoing messages pass through `SendTo`, where faults take effect, and end in
 * `SendBytes`. Socket sessions and `State`'s connections share their ids, and a finished session
 * removes its connection through `OnClosed`. Sockets exist only between `Start` and `Stop`;
 * outside that time, bytes to send are dropped.
 */
#include "sandbox/Sandbox.h"

#include <algorithm>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <asio.hpp>
#include <fmt/ranges.h>

#include "engine/async/Backlog.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TcpStream.h"
#include "sandbox/SandboxState.h"
#include "sandbox/Services.h"
#include "sandbox/economy/Cashier.h"
#include "sandbox/economy/Progression.h"
#include "sandbox/match/MatchService.h"

namespace sandbox {
namespace {

/// How long a step of the clock waits at most for the app's connections and workers to catch up.
constexpr std::chrono::seconds InStepLimit{10};

} // namespace

/// The socket side: accepts on loopback and moves bytes, never blocking, whenever it is polled.
class SocketServer {
public:
    // Throws when it cannot listen. The accept started at the end does nothing until `Poll` runs
    // its handler.
    SocketServer(Sandbox::State& owner, const std::string& host, int port) : _owner(owner), _acceptor(_io) {
        std::error_code error;
        const auto address = asio::ip::make_address(host, error);
        // `make_address` reads numeric addresses only, so a name such as "localhost" is refused
        // here as well.
        if (error || !address.is_loopback())
            throw std::runtime_error(fmt::format("The sandbox listens on loopback only, not on '{}'", host));
        const asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        _acceptor.open(endpoint.protocol());
        _acceptor.set_option(asio::socket_base::reuse_address(true));
        // Takes an error code, unlike the calls around it, so that a taken port can be told from
        // other failures by its own exception type.
        std::ignore = _acceptor.bind(endpoint, error);
        if (error == asio::error::address_in_use)
            throw PortInUse(fmt::format("Socket port {} on {} is taken by another program", port, host));
        if (error)
            throw std::runtime_error(fmt::format("Cannot listen on {}:{}: {}", host, port, error.message()));
        _acceptor.listen();
        Accept();
    }

    // Closes the sockets without `Finish`, so `OnClosed` is not called for these sessions. Their
    // pending handlers are destroyed with `_io` and never run.
    ~SocketServer() {
        std::error_code ignored;
        std::ignore = _acceptor.close(ignored);
        for (auto& [id, session] : _sessions)
            std::ignore = session->socket.close(ignored);
    }

    // Asks the socket rather than the settings: with a configured port of 0 the system picks one,
    // and this is where it becomes known.
    int Port() const { return _acceptor.local_endpoint().port(); }

    // Finds a session by the port at the client's end, the one number that both sides of a
    // loopback connection know.
    std::optional<Sandbox::ClientBytes> BytesOfClient(int clientPort) const {
        for (const auto& [id, session] : _sessions)
            if (session->clientPort == clientPort)
                return Sandbox::ClientBytes{.read = session->bytesRead, .sent = session->bytesSent};
        return std::nullopt;
    }

    void Poll() {
        // An `io_context` that has run out of work stays stopped, and `poll` would then return at
        // once without running anything until it is restarted.
        if (_io.stopped())
            _io.restart();
        // A handler can make another ready (an accept starts a read), so go on until nothing is left to run.
        for (int round = 0; round < 64 && _io.poll() > 0; ++round) {
        }
    }

    void Send(int id, std::string bytes) {
        const auto found = _sessions.find(id);
        // A session due to close takes no more bytes; otherwise new ones could keep its queue from
        // ever running empty.
        if (found == _sessions.end() || found->second->closeAfterWrites)
            return;
        // Counted when queued, not when written, so `PollInStep` sees the client as behind from
        // this moment. Replies held back in `delayed` have not come here yet and do not count.
        found->second->bytesSent += bytes.size();
        found->second->outgoing.push_back(std::move(bytes));
        Write(found->second);
    }

    void Close(int id, bool afterWrites) {
        const auto found = _sessions.find(id);
        if (found == _sessions.end())
            return;
        // A copy of the pointer, not a reference into the map: `Finish` erases the map's entry and
        // still uses the session after that.
        const auto session = found->second;
        // With writes outstanding the close is left to the write handler, which finishes the
        // session once the queue is empty. With nothing outstanding there would be no handler to
        // do it, so it happens now.
        if (afterWrites && (session->writing || !session->outgoing.empty()))
            session->closeAfterWrites = true;
        else
            Finish(session);
    }

private:
    // One client's socket and its buffers. The handlers hold it by shared pointer, so it outlives
    // its entry in `_sessions` until the last of them has run.
    struct Session {
        explicit Session(asio::io_context& io) : socket(io) {}
        int id = 0;
        int clientPort = 0;
        std::uint64_t bytesRead = 0;
        std::uint64_t bytesSent = 0;
        asio::ip::tcp::socket socket;
        std::array<char, 16384> buffer{};
        // The front element is the one being written and must stay in place until its handler
        // runs. Adding to the back of a deque does not move it.
        std::deque<std::string> outgoing;
        bool writing = false;
        bool closeAfterWrites = false;
        // Set once by `Finish`. Handlers that were still pending then see it and do nothing.
        bool closed = false;
    };

    // Keeps one accept pending: the handler starts the next one, even after a failed accept. The
    // new session is owned by the handler alone until it is put into `_sessions`.
    void Accept() {
        auto session = std::make_shared<Session>(_io);
        _acceptor.async_accept(session->socket, [this, session](std::error_code error) {
            // The acceptor was closed, so the server is going away and must not be touched.
            if (error == asio::error::operation_aborted)
                return;
            if (!error) {
                session->id = _nextId++;
                std::error_code ignored;
                std::ignore = session->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                const auto peer = session->socket.remote_endpoint(ignored);
                session->clientPort = ignored ? 0 : peer.port();
                _sessions[session->id] = session;
                // The connection is entered under the session's id before reading starts, because
                // `OnBytes` ignores bytes for an id it does not know.
                _owner.connections[session->id] = Sandbox::State::Connection{.id = session->id};
                Read(session);
            }
            Accept();
        });
    }

    void Read(const std::shared_ptr<Session>& session) {
        session->socket.async_read_some(asio::buffer(session->buffer),
                                        [this, session](std::error_code error, std::size_t size) {
                                            if (session->closed)
                                                return;
                                            // The client closing its end arrives here as an error
                                            // too.
                                            if (error) {
                                                Finish(session);
                                                return;
                                            }
                                            session->bytesRead += size;
                                            _owner.OnBytes(session->id, {session->buffer.data(), size});
                                            // Handling the bytes may have closed this very
                                            // session, so this is checked again before the next
                                            // read.
                                            if (!session->closed)
                                                Read(session);
                                        });
    }

    // Writes one queue element at a time. Two `async_write` calls on one socket at once could mix
    // their bytes, so a call during a write returns and the handler goes on with the queue.
    void Write(const std::shared_ptr<Session>& session) {
        if (session->writing || session->outgoing.empty() || session->closed)
            return;
        session->writing = true;
        asio::async_write(session->socket, asio::buffer(session->outgoing.front()),
                          [this, session](std::error_code error, std::size_t) {
                              session->writing = false;
                              if (session->closed)
                                  return;
                              session->outgoing.pop_front();
                              if (error || (session->closeAfterWrites && session->outgoing.empty()))
                                  Finish(session);
                              else
                                  Write(session);
                          });
    }

    // The one way a session ends while the server runs. `closed` is set first, so that a second
    // call returns and cancelled handlers stop. `OnClosed` comes last, when the id can no longer
    // be found in `_sessions`.
    void Finish(const std::shared_ptr<Session>& session) {
        if (session->closed)
            return;
        session->closed = true;
        std::error_code ignored;
        std::ignore = session->socket.shutdown(asio::socket_base::shutdown_both, ignored);
        std::ignore = session->socket.close(ignored);
        _sessions.erase(session->id);
        _owner.OnClosed(session->id);
    }

    Sandbox::State& _owner;
    asio::io_context _io;
    asio::ip::tcp::acceptor _acceptor;
    std::map<int, std::shared_ptr<Session>> _sessions;
    int _nextId = 1;
};

// `random` and `accounts` read the member `settings`, since the parameter has been moved from.
// `settings` must therefore be declared before both.
Sandbox::State::State(Settings givenSettings)
    : settings(std::move(givenSettings)), random(settings.seed), accounts(settings.dataFolder / "accounts.json") {
    if (settings.contentFolder.empty())
        settings.contentFolder = Settings::DefaultContentFolder();
}

Sandbox::State::~State() = default;

void Sandbox::State::SaveAccounts() {
    accounts.Save();
}

// False means that the account has no open connection. True means only that the message reached
// `SendTo`, where a fault may still hold it back or withhold it.
bool Sandbox::State::Send(std::int64_t accountId, const Message& message) {
    Connection* connection = ConnectionOf(accountId);
    if (!connection)
        return false;
    SendTo(connection->id, message);
    return true;
}

bool Sandbox::State::IsConnected(std::int64_t accountId) const {
    return ConnectionOf(accountId) != nullptr;
}

Sandbox::State::Connection* Sandbox::State::ConnectionOf(std::int64_t accountId) {
    // Connections that are not logged in carry account 0, so asking for 0 must find nothing. One
    // that is closing counts as gone, even while its last bytes are being written.
    for (auto& [id, connection] : connections)
        if (connection.accountId == accountId && accountId != 0 && !connection.closing)
            return &connection;
    return nullptr;
}

const Sandbox::State::Connection* Sandbox::State::ConnectionOf(std::int64_t accountId) const {
    return const_cast<State*>(this)->ConnectionOf(accountId);
}

// Collects the stream and handles each message that is complete. TCP may deliver half a message or
// several at once, so a remainder stays in `received` for the next call.
void Sandbox::State::OnBytes(int id, std::string_view bytes) {
    auto found = connections.find(id);
    if (found == connections.end())
        return;
    found->second.received += bytes;
    for (;;) {
        // Looked up anew in each round, because handling a message can close the connection and
        // erase its entry, which would leave the old iterator dangling.
        found = connections.find(id);
        if (found == connections.end() || found->second.closing)
            return;
        std::string& received = found->second.received;
        if (received.size() < 2)
            return;
        // The length is two bytes, high byte first: 0x01 0x2C means 256 + 44 = 300 bytes of text,
        // so 302 must have arrived.
        const std::size_t length =
            static_cast<unsigned char>(received[0]) << 8 | static_cast<unsigned char>(received[1]);
        if (received.size() < 2 + length)
            return;
        const std::string text = received.substr(2, length);
        // Removed before it is handled, so a message that fails is not read a second time.
        received.erase(0, 2 + length);
        if (settings.trace)
            engine::LogInfo("Sandbox: read at {} ms on connection {}: {}", now.count(), id, text);
        Message message;
        try {
            message = Decode(text);
        } catch (const std::exception& error) {
            engine::LogWarning("Sandbox: an unreadable message on connection {}: {}", id, error.what());
            // The length prefix has already marked where the next message starts, so reading goes
            // on after the error reply.
            SendTo(id, Message{"E2", {}});
            continue;
        }
        try {
            Handle(found->second, message);
        } catch (const std::exception& error) {
            // A failing handler costs only its own message; the connection stays open and the next
            // message is handled.
            engine::LogWarning("Sandbox: a message on connection {} failed: {}", id, error.what());
        }
    }
}

// Forgets the connection and the replies still held for it before the match module hears of it, so
// whatever the module then sends no longer finds this connection.
void Sandbox::State::OnClosed(int id) {
    const auto found = connections.find(id);
    if (found == connections.end())
        return;
    const std::int64_t accountId = found->second.accountId;
    connections.erase(found);
    std::erase_if(delayed, [&](const Delayed& item) { return item.connection == id; });
    if (accountId != 0 && match)
        match->OnDisconnected(accountId);
}

// Returns the fault for one reply and uses up one of its counts. A fault on the code itself goes
// before "*". With `times` at 2 it is returned twice and erased on the second call; a negative
// count never runs out.
std::optional<Fault> Sandbox::State::TakeFault(const std::string& code, bool wildcard) {
    auto found = faults.find(code);
    if (found == faults.end() && wildcard)
        found = faults.find("*");
    if (found == faults.end())
        return std::nullopt;
    // A copy, since the entry may be erased before the return.
    const Fault fault = found->second;
    if (found->second.times > 0 && --found->second.times == 0)
        faults.erase(found);
    return fault;
}

// Encodes and frames a message, and applies the fault set for its code, if there is one. Asking
// for the fault already counts it as used.
void Sandbox::State::SendTo(int connection, const Message& message) {
    std::string text = Encode(message);
    const auto fault = TakeFault(message.code);
    // The connection is a stream: what follows a held-back reply waits behind it rather than overtaking it.
    std::optional<Millis> heldUntil;
    for (const auto& item : delayed)
        if (item.connection == connection)
            heldUntil = std::max(heldUntil.value_or(item.due), item.due);
    if (!fault && heldUntil) {
        delayed.push_back({*heldUntil, connection, Frame(text)});
        return;
    }
    if (!fault) {
        SendBytes(connection, Frame(text));
        return;
    }
    switch (fault->kind) {
    case Fault::Kind::Delay:
        // The later of both times counts. If a reply is held until 21000 and this one is delayed
        // by 5000 at 3000, it waits until 21000 rather than leaving at 8000.
        delayed.push_back({std::max(now + fault->delay, heldUntil.value_or(Millis{0})), connection, Frame(text)});
        return;
    case Fault::Kind::Refuse:
        engine::LogInfo("Sandbox: withheld {}", message.code);
        return;
    case Fault::Kind::Garble: {
        static constexpr std::string_view Noise = "{},#";
        // About a third of the bytes are picked for replacement, one for one, so the length stays
        // the same. The frame is built afterwards, so only the text inside it is spoiled. The
        // random numbers come from the seeded generator.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (random() % 3 == 0)
                text[i] = Noise[random() % Noise.size()];
        SendBytes(connection, Frame(text));
        return;
    }
    case Fault::Kind::Cut: {
        const std::string frame = Frame(text);
        SendBytes(connection, frame.substr(0, frame.size() / 2));
        // The close waits for the writes, as closing at once could lose the half that was just
        // queued.
        Close(connection, true);
        return;
    }
    }
}

// Puts bytes on the socket as they are, with no framing and no faults.
void Sandbox::State::SendBytes(int connection, std::string bytes) {
    if (sockets)
        sockets->Send(connection, std::move(bytes));
}

void Sandbox::State::Close(int connection, bool afterWrites) {
    const auto found = connections.find(connection);
    // Marked before the socket is closed: that call may erase the entry through `OnClosed`, and
    // `found` must not be used after it. From here on no more messages are read from the
    // connection, and lookups by account pass over it.
    if (found != connections.end())
        found->second.closing = true;
    if (sockets)
        sockets->Close(connection, afterWrites);
}

Sandbox::Sandbox(Settings settings) : _state(std::make_unique<State>(std::move(settings))) {
    SetMatchModule(std::make_unique<MatchService>(Host()));
    // The handlers keep this reference. The state sits behind a pointer and owns the handlers, so
    // it does not move and outlives them.
    State& state = *_state;
    SetRestHandler("purchase", [&state](const RestCall& call) { return state.economy.Purchase(call); });
    SetRestHandler("ims", [&state](const RestCall& call) { return state.ims.Events(call); });
    SetRestHandler("claimDynamicBonus", [&state](const RestCall& call) { return state.ims.ClaimDynamicBonus(call); });
    SetRestHandler("updateExternalTracking",
                   [&state](const RestCall& call) { return state.ims.UpdateExternalTracking(call); });
    SetRestHandler("revokeUser", [&state](const RestCall& call) { return state.ims.RevokeUser(call); });
    InstallServices(state.hooks);
    // Entered last, so a service's handler replaces a built-in one for the same command.
    for (const auto& [command, handler] : state.hooks.RestHandlers())
        SetRestHandler(command, handler);
}

Sandbox::~Sandbox() {
    Stop();
}

// Throws if the socket port cannot be had, before HTTP is started.
void Sandbox::Start() {
    _state->sockets = std::make_shared<SocketServer>(*_state, _state->settings.host, _state->settings.socketPort);
    _state->boundSocketPort = _state->sockets->Port();
    _state->StartHttp();
    engine::LogInfo("Sandbox listening on {} port {} (socket) and {} (HTTP)", _state->settings.host, SocketPort(),
                    HttpPort());
}

void Sandbox::Poll(Millis now) {
    State& state = *_state;
    // The clock never runs backwards; an earlier `now` counts as the current time.
    state.now = std::max(state.now, now);
    if (state.sockets)
        state.sockets->Poll();
    for (auto& item : TakeDue(state.delayed, [&](const State::Delayed& item) { return item.due <= state.now; }))
        state.SendBytes(item.connection, std::move(item.bytes));
    // Polled again so that the replies queued just now can leave in this step rather than in the
    // next.
    if (state.sockets)
        state.sockets->Poll();
    state.PollHttp();
    if (!state.heldLogins.empty() && state.now >= state.offlineUntil) {
        // Logins held while the sandbox was offline are handled once that time is over. The list
        // is emptied first, so `Handle` may hold a login again without disturbing this loop.
        // Connections closed in the meantime are skipped.
        for (auto& [connectionId, message] : std::exchange(state.heldLogins, {}))
            if (auto found = state.connections.find(connectionId); found != state.connections.end())
                state.Handle(found->second, message);
    }
    // Comes last, so the module sees the effects of all that arrived in this step.
    if (state.match)
        state.match->Poll(state.now.count());
}

// Polls, then keeps polling at the same `now` until the app's streams, requests and workers have
// caught up, so that nothing is still under way when the clock next moves. It blocks the caller,
// but gives up after `InStepLimit`.
void Sandbox::PollInStep(Millis now) {
    Poll(now);
    const int port = SocketPort();
    if (port == 0 && HttpPort() == 0)
        return;
    const auto streamBehind = [&](const engine::TcpStream::Progress& stream) {
        if (stream.state == engine::TcpStream::State::Connecting)
            return true;
        // Streams to other ports do not lead to this sandbox, so their progress says nothing here.
        if (port == 0 || stream.remotePort != port)
            return false;
        // Both ways: what the client queued is read here, and what was queued here the client has taken.
        const auto bytes = BytesOfClient(stream.localPort);
        // If the client queued 120 bytes and 80 were read here, the stream is behind. It is also
        // behind when no session matches, because the connection is not accepted yet or has ended
        // here while the client still lists its stream.
        return !bytes || bytes->read < stream.bytesQueued || stream.bytesReceived < bytes->sent;
    };
    // A request held back here on purpose lets the clock run on; one on its way, or answered and not yet taken in
    // full, does not.
    const auto requestBehind = [&](int clientPort) { return !_state->HoldsHttpFrom(clientPort); };
    // Real time, because the sandbox's own clock stands still during the loop.
    const auto started = std::chrono::steady_clock::now();
    std::vector<engine::TcpStream::Progress> streams;
    std::vector<int> requests;
    for (;;) {
        // What is sent moves from a worker into its stream, and a stream's end from the stream to its worker, while
        // this looks: the workers are asked on both sides of the look at the streams, so that nothing slips between.
        const bool workersBefore = engine::Backlog::Any();
        engine::TcpStream::PollAll();
        engine::TcpStream::ListAll(streams);
        engine::HttpClient::ListUnanswered(requests);
        const bool streamsBehind = std::ranges::any_of(streams, streamBehind);
        const bool requestsBehind = std::ranges::any_of(requests, requestBehind);
        const bool workersBehind = engine::Backlog::Any() || workersBefore;
        if (!streamsBehind && !requestsBehind && !workersBehind)
            return;
        // Only a peer that stopped taking part stays behind this long, and a journey that meets one fails on the
        // error rather than hanging.
        if (std::chrono::steady_clock::now() - started > InStepLimit) {
            std::vector<std::string_view> behind;
            if (streamsBehind)
                behind.emplace_back("a socket");
            if (requestsBehind)
                behind.emplace_back("an HTTP request");
            if (workersBehind)
                behind.emplace_back("a worker's report");
            engine::LogError("Sandbox: {} still behind after {} s; the clock steps on", fmt::join(behind, " and "),
                             InStepLimit.count());
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds{100});
        // With the same `now` this takes in what has arrived, but no reply held for a later time
        // falls due.
        Poll(now);
    }
}

bool Sandbox::HoldsHttpFrom(int clientPort) const {
    return _state->HoldsHttpFrom(clientPort);
}

void* Sandbox::FindService(std::type_index type) {
    return _state->hooks.Find(type);
}

const ServiceHooks& Sandbox::Hooks() const {
    return _state->hooks;
}

// The sockets go without calling `OnClosed`, so the connections are cleared by hand, and the match
// module is not told of them.
void Sandbox::Stop() {
    _state->StopHttp();
    _state->sockets.reset();
    _state->connections.clear();
}

// Zero means that the sandbox is not listening.
int Sandbox::SocketPort() const {
    return _state->sockets ? _state->sockets->Port() : 0;
}

std::optional<Sandbox::ClientBytes> Sandbox::BytesOfClient(int clientPort) const {
    return _state->sockets ? _state->sockets->BytesOfClient(clientPort) : std::nullopt;
}

const Settings& Sandbox::GetSettings() const {
    return _state->settings;
}

// Stores and saves the account. Changes made afterwards through the returned reference are not
// written to disk by this call.
Account& Sandbox::SetUpAccount(Account account) {
    Account& stored = _state->accounts.Put(std::move(account));
    _state->SaveAccounts();
    return stored;
}

Account* Sandbox::FindAccount(std::int64_t id) {
    return _state->accounts.Find(id);
}

Account* Sandbox::FindAccountByDevice(const std::string& deviceId) {
    return _state->accounts.FindByDevice(deviceId);
}

Lobby& Sandbox::GetLobby() {
    return _state->lobby;
}

// The set of codes is rebuilt along with the module, so codes of the previous one do not linger. A
// null module leaves the set empty.
void Sandbox::SetMatchModule(std::unique_ptr<MatchModule> module) {
    _state->match = std::move(module);
    _state->matchCodes.clear();
    if (_state->match)
        for (auto& code : _state->match->Codes())
            _state->matchCodes.insert(std::move(code));
}

MatchHost& Sandbox::Host() {
    return *_state;
}

void Sandbox::GiveFixedDeal(const engine::Json& deal) {
    if (_state->match)
        _state->match->SetFixedDeal(deal);
    else
        engine::LogWarning("Sandbox: a fixed deal was given, but no match module is set");
}

bool Sandbox::Push(std::int64_t accountId, const Message& message) {
    return _state->Send(accountId, message);
}

// Sends the bytes unframed and past the faults, so a test can send a broken frame on purpose.
bool Sandbox::PushBytes(std::int64_t accountId, std::string bytes) {
    const State::Connection* connection = _state->ConnectionOf(accountId);
    if (!connection)
        return false;
    _state->SendBytes(connection->id, std::move(bytes));
    return true;
}

void Sandbox::Drop(std::int64_t accountId, Millis offFor) {
    if (const State::Connection* connection = _state->ConnectionOf(accountId)) {
        // `connection` may point to an erased entry after this call, so it is not used again.
        _state->Close(connection->id);
        _state->offline.insert(accountId);
        // One time is shared by all accounts, and it can only grow: a drop at 1000 for 5000 gives
        // 6000, and another at 2000 for 1000 leaves it there.
        _state->offlineUntil = std::max(_state->offlineUntil, _state->now + offFor);
    }
}

bool Sandbox::IsConnected(std::int64_t accountId) const {
    return _state->IsConnected(accountId);
}

std::vector<std::int64_t> Sandbox::ConnectedAccounts() const {
    std::vector<std::int64_t> accounts;
    for (const auto& [id, connection] : _state->connections)
        if (connection.accountId != 0 && !connection.closing)
            accounts.push_back(connection.accountId);
    return accounts;
}

// Each code holds one fault: a new one replaces the old, with whatever was left of its count.
void Sandbox::SetFault(const std::string& code, Fault fault) {
    _state->faults[code] = fault;
}

void Sandbox::ClearFaults() {
    _state->faults.clear();
}

void Sandbox::SetRestHandler(const std::string& command, RestHandler handler) {
    _state->restHandlers[command] = std::move(handler);
}

// Returns a copy of the handler, or an empty one when the command has none, so test it before
// calling it.
Sandbox::RestHandler Sandbox::GetRestHandler(const std::string& command) const {
    const auto found = _state->restHandlers.find(command);
    return found == _state->restHandlers.end() ? RestHandler() : found->second;
}

// Adds to what the account has and saves it, without telling the client. False means that there is
// no such account.
bool Sandbox::GrantGoods(std::int64_t accountId, const std::string& type, std::int64_t quantity) {
    Account* account = _state->accounts.Find(accountId);
    if (!account)
        return false;
    // The qualified name is needed: a plain `GrantGoods` would find this member function instead
    // of the free one.
    sandbox::GrantGoods(*account, engine::Json::Array({engine::Json::Object({{"gTe", type}, {"quy", quantity}})}));
    _state->SaveAccounts();
    return true;
}

// Replaces the amount rather than adding to it. "C" is kept in the account's balance, the other
// types in `goods`, where a new type gets its entry.
bool Sandbox::SetGoods(std::int64_t accountId, const std::string& type, std::int64_t quantity) {
    Account* account = _state->accounts.Find(accountId);
    if (!account)
        return false;
    if (type == "C")
        account->balance = quantity;
    else
        account->goods[type] = quantity;
    _state->SaveAccounts();
    return true;
}

bool Sandbox::SetProgress(std::int64_t accountId, int level, double xp) {
    Account* account = _state->accounts.Find(accountId);
    if (!account)
        return false;
    account->level = std::clamp(level, 1, progression::MaxLevel);
    account->xp = xp;
    // Worked out from the clamped level, so it must follow that line.
    account->xpProgress = progression::ProgressPercent(xp, account->level);
    _state->SaveAccounts();
    return true;
}

// Returns a copy, which is empty for an account without entries.
std::map<std::string, std::int64_t> Sandbox::GoodsLedger(std::int64_t accountId) const {
    const auto found = _state->ledger.find(accountId);
    return found == _state->ledger.end() ? std::map<std::string, std::int64_t>{} : found->second;
}

bool Sandbox::PushBonusData(std::int64_t accountId) {
    Account* account = _state->accounts.Find(accountId);
    return account && Push(accountId, _state->economy.BonusData(*account));
}

// The account is raised and saved even when it is not connected; false can then mean only that the
// message was not delivered.
bool Sandbox::PushLevelUp(std::int64_t accountId, int level) {
    Account* account = _state->accounts.Find(accountId);
    if (!account)
        return false;
    const Message levelUp = progression::RaiseTo(*account, level);
    _state->SaveAccounts();
    return Push(accountId, levelUp);
}

bool Sandbox::MakeHourlyBonusReady(std::int64_t accountId) {
    Account* account = _state->accounts.Find(accountId);
    if (!account)
        return false;
    // Measured on the sandbox's clock, not the wall clock, so the bonus is due at the current
    // step.
    account->hourlyReadyAt = _state->now.count();
    _state->SaveAccounts();
    return true;
}

void Sandbox::ExpireBonusCode(const std::string& code) {
    _state->economy.ExpireBonusCode(code);
}

void Sandbox::QueueImsEvent(std::int64_t accountId, const std::string& eventId, engine::Json event) {
    _state->ims.QueueEvent(accountId, eventId, std::move(event));
}

const std::vector<TrackingPost>& Sandbox::TrackingPosts() const {
    return _state->ims.TrackingPosts();
}

const std::vector<std::string>& Sandbox::UserLogs() const {
    return _state->userLogs;
}

engine::Json Sandbox::ExternalTracking(std::int64_t accountId) const {
    return _state->ims.ExternalTracking(accountId);
}

// Saves the new status and tells the client with "E8". The connection is not closed here, and the
// message is sent even if no such account is stored.
void Sandbox::Ban(std::int64_t accountId) {
    if (Account* account = _state->accounts.Find(accountId)) {
        account->status = Account::Status::Banned;
        _state->SaveAccounts();
    }
    Push(accountId, Message{"E8", {}});
}

// Works as `Ban` does, with its own status and the code "EA".
void Sandbox::BanCountry(std::int64_t accountId) {
    if (Account* account = _state->accounts.Find(accountId)) {
        account->status = Account::Status::CountryBanned;
        _state->SaveAccounts();
    }
    Push(accountId, Message{"EA", {}});
}

// Sends only the "L7" notice with its reason; the socket stays open, unlike with `Drop`.
void Sandbox::Disconnect(std::int64_t accountId, int reason) {
    Push(accountId, Message{"L7", {reason}});
}

void Sandbox::ForceUpdate(std::int64_t accountId, int latestVersion, bool force) {
    Push(accountId, Message{"LF", {latestVersion, force ? 1 : 0}});
}

// Changes one table, then sends the locks of all tables to the logged-in connections. An unknown
// table throws, where the account setters return false.
void Sandbox::SetTableLock(int tableId, int lockMode, int waitingPlayers, int threshold) {
    Table* table = _state->lobby.Find(tableId);
    if (!table)
        throw std::invalid_argument(fmt::format("The sandbox has no table {}", tableId));
    table->lockMode = lockMode;
    table->waitingPlayers = waitingPlayers;
    table->lockThreshold = threshold;
    const Message locks = _state->lobby.LockMessage();
    // The ids are gathered first, because `SendTo` may close a connection under a "cut" fault and
    // erase it from the map while this would still be walking it.
    std::vector<int> ids;
    for (const auto& [id, connection] : _state->connections)
        if (connection.accountId != 0 && !connection.closing)
            ids.push_back(id);
    for (int id : ids)
        _state->SendTo(id, locks);
}

} // namespace sandbox
