/*
 * Takes HTTP requests on cpp-httplib's threads and answers them on the thread that polls the
 * sandbox. Each request is parked by `Forward` in `httpIncoming` with a promise, and its HTTP
 * thread blocks until `PollHttp`, or `StopHttp` at the end, fills that promise. `PollHttp` applies
 * the test faults and passes the rest to `HandleHttp`, which routes to tracking, service paths,
 * user logs, signed REST commands or content files. `httpMutex` guards `httpIncoming` and
 * `httpStopping`, the state both sides share; `httpHeld` is used without it, so it belongs to the
 * polling thread. `StartHttp` comes before any request, and `StopHttp` must release the waiting
 * ones before the server is destroyed.
 */
#include <atomic>
#include <charconv>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include "engine/log/Log.h"
#include "engine/object/KeptRoom.h"
#include "engine/storage/Files.h"
#include "sandbox/SandboxState.h"

namespace sandbox {
namespace {

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The lambda takes an unsigned char because `tolower` is undefined for negative values, which
    // a plain char above 0x7F can be.
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

// Works one character at a time, so the ampersands it writes itself are not escaped again. The
// apostrophe is left as it is, so the result fits text and double-quoted attributes, not
// single-quoted ones.
std::string XmlEscaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa". `from` must not be empty, as an empty
    // string is found everywhere and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string ContentType(const std::filesystem::path& path) {
    const std::string extension = Lowered(path.extension().string());
    if (extension == ".json")
        return "application/json";
    if (extension == ".xml")
        return "application/xml";
    if (extension == ".png")
        return "image/png";
    if (extension == ".wav")
        return "audio/wav";
    return "application/octet-stream";
}

HttpReply Plain(int status, std::string body) {
    return HttpReply{.status = status, .body = std::move(body)};
}

/// The fields of a form-encoded body: "+" is a space and "%XY" the byte XY; a broken escape stays as it is.
std::multimap<std::string, std::string> DecodeForm(std::string_view body) {
    // Decodes one name or value, so "a%2Bb+c" gives "a+b c". An escape counts only if the number
    // parser stops exactly behind its two characters: "%4G" stops after the 4 and is kept letter
    // by letter.
    const auto decode = [](std::string_view text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            int byte = 0;
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size() &&
                       std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16).ptr == text.data() + i + 3) {
                out += static_cast<char>(byte);
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    std::multimap<std::string, std::string> fields;
    while (!body.empty()) {
        // `find` gives `npos` when no "&" is left; the `min` turns that into the end of the body,
        // so the last pair needs no case of its own. "a=1&&b" yields a with "1" and b with an
        // empty value, and the empty pair between them is skipped.
        const std::size_t end = std::min(body.find('&'), body.size());
        // The body is split before anything is decoded, so an escaped "&" or "=" inside a value
        // does not cut it in two.
        const std::string_view pair = body.substr(0, end);
        const std::size_t equals = std::min(pair.find('='), pair.size());
        if (!pair.empty())
            fields.emplace(decode(pair.substr(0, equals)),
                           equals < pair.size() ? decode(pair.substr(equals + 1)) : std::string());
        // Behind the last pair `end + 1` is one past the body, and `remove_prefix` must not be
        // given more than the size.
        body.remove_prefix(std::min(end + 1, body.size()));
    }
    return fields;
}

// Ports lie in network byte order in the address, hence `ntohs`. Other families, such as Unix
// sockets, give -1, which matches no real port.
int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

/// The server's end of the connection between these two ports, found among the process's descriptors since the HTTP
/// library does not hand it to a handler; -1 when there is none.
int ServerSocket(int localPort, int remotePort) {
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the caller gets -1.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        const std::string name = entry.path().filename().string();
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc{})
            continue;
        struct stat status{};
        // Files, pipes and the descriptor of this very listing are passed over here, before they
        // are asked for addresses.
        if (fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode))
            continue;
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        // Both ports must match in this direction. When the client lives in the same process, its
        // own end is listed too, with the two ports swapped, and must not be taken for the
        // server's. A listening socket drops out because it has no peer.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 && PortOf(local) == localPort &&
            PortOf(peer) == remotePort)
            return fd;
    }
    return -1;
}

/// Whether the client has closed its end of the connection: it gave up waiting for the reply.
bool ClientGone(int socket) {
    // No socket was looked up or found for this request, so nothing can be told about its client,
    // and it counts as still waiting.
    if (socket < 0)
        return false;
    // The timeout of 0 makes this a mere look that never blocks the poll. POLLRDHUP has to be
    // asked for, while POLLHUP and POLLERR are reported unasked.
    pollfd entry{.fd = socket, .events = POLLRDHUP, .revents = 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

} // namespace

std::string RestDigest(std::string_view body, std::string_view key, std::int64_t utp) {
    // The three parts are joined without separators: body "{}", key "k" and time 5 are hashed as
    // "{}k5". A client has to join them in the same order, with the body byte for byte as sent.
    const std::string signed_ = fmt::format("{}{}{}", body, key, utp);
    unsigned char hash[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(signed_.data()), signed_.size(), hash);
    // Base64 makes 4 characters of every 3 bytes begun, and `EVP_EncodeBlock` adds a closing zero:
    // 20 hash bytes give 4 * 7 + 1 = 29. The returned length, 28, leaves the zero out.
    unsigned char encoded[4 * ((SHA_DIGEST_LENGTH + 2) / 3) + 1];
    const int length = EVP_EncodeBlock(encoded, hash, SHA_DIGEST_LENGTH);
    return std::string(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
}

// Header names are compared without regard to case, as HTTP demands. A missing header and an empty
// one both give an empty string, so callers cannot tell them apart.
std::string HttpRequest::Header(std::string_view name) const {
    const std::string wanted = Lowered(name);
    for (const auto& [key, value] : headers)
        if (Lowered(key) == wanted)
            return value;
    return {};
}

/// The HTTP side: cpp-httplib's threads take requests and wait while the sandbox's own step answers them.
class HttpServer {
public:
    // Returns once the server is running, or its listening has already ended. `_owner` is kept by
    // reference and used from the HTTP threads, so it must outlive this object.
    HttpServer(Sandbox::State& owner, const std::string& host, int port) : _owner(owner) {
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Forward(request, response, request.body);
        });
        // The body is read here rather than by the library, which refuses form bodies above a few kilobytes: a
        // tester's log is larger.
        _server.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& reader) {
            std::string body;
            // The library hands the body over in pieces; returning true asks for the next one.
            reader([&body](const char* data, std::size_t length) {
                body.append(data, length);
                return true;
            });
            Forward(request, response, std::move(body));
        });
        // Port 0 lets the system choose a free port, and `_port` then holds the real one. Either
        // way of binding ends in -1 on failure, and the throw below comes before the thread
        // exists, so there is nothing to join.
        _port = port == 0 ? _server.bind_to_any_port(host) : (_server.bind_to_port(host, port) ? port : -1);
        if (_port < 0)
            throw PortInUse(fmt::format("HTTP port {} on {} is taken by another program", port, host));
        _thread = std::thread([this] {
            _server.listen_after_bind();
            // Set when listening returns, so that the wait below also ends for a server that
            // failed at once and will never report itself running.
            _ended = true;
        });
        // `stop` does nothing to a server that is not yet running, which would leave its thread in `accept` for good.
        while (!_server.is_running() && !_ended)
            std::this_thread::yield();
    }

    ~HttpServer() {
        // `stop` ends the accept loop and `join` waits for it to finish. A handler still blocked
        // in `Forward` would hold this up, which is why `StopHttp` answers every waiting request
        // first.
        _server.stop();
        _thread.join();
    }

    int Port() const { return _port; }

private:
    // Runs on one of the library's threads and blocks it until the reply is there. It only copies
    // the request and queues it; accounts and other sandbox state are left to the polling thread.
    void Forward(const httplib::Request& request, httplib::Response& response, std::string body) {
        // Shared, because both this thread and the queue hold the entry, and either may let go of
        // it first.
        auto pending = std::make_shared<Sandbox::State::PendingHttp>();
        pending->remotePort = request.remote_port;
        pending->localPort = request.local_port;
        pending->request.method = request.method;
        pending->request.path = request.path;
        // The library's params are the address's query alone, since the body is read here.
        for (const auto& [key, value] : request.params)
            pending->request.query += (pending->request.query.empty() ? "?" : "&") + key + "=" + value;
        for (const auto& [key, value] : request.headers)
            pending->request.headers.emplace(key, value);
        if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
            pending->request.form = DecodeForm(body);
        // Moved only after the form has been decoded from it; the other way round the form would
        // come out empty.
        pending->request.body = std::move(body);
        auto future = pending->reply.get_future();
        {
            std::lock_guard lock(_owner.httpMutex);
            // The flag is checked under the same lock as the push. A request thus either gets into
            // the queue before `StopHttp` empties it, or sees the flag and is turned away; none
            // can slip in afterwards and wait forever.
            if (_owner.httpStopping) {
                response.status = 503;
                return;
            }
            _owner.httpIncoming.push_back(pending);
        }
        // Answered by a poll, on the sandbox's clock however long that takes, or by the stop.
        HttpReply reply = future.get();
        response.status = reply.status;
        for (const auto& [key, value] : reply.headers)
            response.set_header(key, value);
        // Moved, not copied: a bundle is megabytes.
        response.body = std::move(reply.body);
        response.set_header("Content-Type", reply.contentType);
    }

    Sandbox::State& _owner;
    httplib::Server _server;
    int _port = 0;
    std::atomic<bool> _ended = false;
    std::thread _thread;
};

void Sandbox::State::StartHttp() {
    {
        // Cleared before the server exists, or the first requests after a restart would still be
        // answered with 503.
        std::lock_guard lock(httpMutex);
        httpStopping = false;
    }
    http = std::make_shared<HttpServer>(*this, settings.host, settings.httpPort);
}

void Sandbox::State::StopHttp() {
    std::vector<std::shared_ptr<PendingHttp>> waiting;
    {
        // Setting the flag and emptying the queue are one step under the lock, so no request can
        // be added between them. The promises are filled after it is released.
        std::lock_guard lock(httpMutex);
        httpStopping = true;
        waiting.assign(httpIncoming.begin(), httpIncoming.end());
        httpIncoming.clear();
    }
    waiting.insert(waiting.end(), httpHeld.begin(), httpHeld.end());
    httpHeld.clear();
    for (auto& pending : waiting)
        pending->reply.set_value(Plain(503, "The sandbox has stopped"));
    // Comes last: destroying the server joins its thread, which needs the handlers woken by the
    // replies above to finish.
    http.reset();
}

int Sandbox::HttpPort() const {
    // 0 while the HTTP side is not running; otherwise the port really bound, even when the
    // settings ask for 0.
    return _state->http ? _state->http->Port() : 0;
}

void Sandbox::State::PollHttp() {
    // Most polls find nothing: the requests are taken into a list of kept room, as a fresh queue would allocate.
    engine::KeptRoom arrived(httpArrived);
    {
        // Held only while the entries are moved out. Handling them under the lock would make every
        // new request wait for the whole batch.
        std::lock_guard lock(httpMutex);
        arrived.list.assign(std::make_move_iterator(httpIncoming.begin()), std::make_move_iterator(httpIncoming.end()));
        httpIncoming.clear();
    }
    // A device whose line dropped is off the network until it logs in again: what it asks, or was still waiting
    // for, never arrives.
    const auto cutOff = [this](const HttpRequest& request) {
        // Spares the token lookup in the usual case that no device is cut off. A request whose
        // token names no account is not cut off either, and goes on to the normal handling.
        if (offline.empty())
            return false;
        const Account* account = accounts.FindByToken(request.Header("Auth-Token"));
        return account && offline.contains(account->id);
    };
    // Entries that are to be dropped go first, before the due ones at the end of this method: a
    // held request that falls due in this same poll must not be carried out for a device that is
    // off the network.
    for (auto& pending : TakeDue(httpHeld, [&](const auto& pending) { return cutOff(pending->request); }))
        pending->reply.set_value(Plain(503, "The device is off the network"));
    // A request on a service's own path held back whose client stopped waiting is never carried out: a slot game's
    // spin, say, has told its player that nothing happened and keeps no record to settle it by later, as the app
    // does with a purchase it resends.
    for (auto& pending : TakeDue(httpHeld, [](const auto& pending) { return ClientGone(pending->socket); })) {
        engine::LogInfo("Sandbox: {} dropped unanswered, its client gave up waiting", pending->request.path);
        pending->reply.set_value(Plain(503, "The client has gone"));
    }
    for (auto& pending : arrived.list) {
        if (cutOff(pending->request)) {
            pending->reply.set_value(Plain(503, "The device is off the network"));
            continue;
        }
        const std::string& path = pending->request.path;
        // Faults are keyed by the last part of the path: "/a/b/config.xml" looks for "config.xml".
        // Without any slash, `npos + 1` wraps to 0 and the whole path is the key.
        const std::string key = path.substr(path.find_last_of('/') + 1);
        const auto fault = TakeFault(key, false);
        if (!fault) {
            pending->reply.set_value(HandleHttp(pending->request));
            continue;
        }
        switch (fault->kind) {
        case Fault::Kind::Delay:
            // The request is carried out when it falls due, not now, so it meets the state of that
            // later moment. With `now` at 1000 and a delay of 250 it is answered by the first poll
            // at 1250 or later; a delay of 0 is answered at the end of this same poll.
            pending->due = now + fault->delay;
            // The socket is looked up for services' paths alone, since `ClientGone` then decides
            // whether they are dropped. Other held requests are carried out even if their client
            // has left.
            if (hooks.ServedAt(path))
                pending->socket = ServerSocket(pending->localPort, pending->remotePort);
            httpHeld.push_back(pending);
            break;
        case Fault::Kind::Refuse:
            // Unlike the two faults below, the request is not carried out at all, so nothing has
            // changed when the client tries again.
            pending->reply.set_value(Plain(503, "Refused for the test"));
            break;
        case Fault::Kind::Garble: {
            // The command takes full effect and only its reply is spoilt, which leaves the client
            // unsure of what happened. About a third of the characters are replaced by printable
            // ones from "!" to "z"; length and status stay.
            HttpReply reply = HandleHttp(pending->request);
            for (char& c : reply.body)
                if (random() % 3 == 0)
                    c = static_cast<char>('!' + random() % 90);
            pending->reply.set_value(std::move(reply));
            break;
        }
        case Fault::Kind::Cut: {
            // Carried out in full as well, but only the first half of the body is sent: 101 bytes
            // become 50.
            HttpReply reply = HandleHttp(pending->request);
            reply.body.resize(reply.body.size() / 2);
            pending->reply.set_value(std::move(reply));
            break;
        }
        }
    }
    // Runs after the arrivals, so that a request delayed in this poll is seen too. `due` is set
    // wherever an entry is put into `httpHeld`, which is what makes reading it here valid.
    for (auto& pending : TakeDue(httpHeld, [&](const auto& pending) { return *pending->due <= now; }))
        pending->reply.set_value(HandleHttp(pending->request));
}

bool Sandbox::State::HoldsHttpFrom(int clientPort) const {
    // Port 0 stands for no port and never matches. Requests still in `httpIncoming` do not count,
    // as they wait for the next poll and not for a fault.
    return clientPort != 0 && std::ranges::any_of(httpHeld, [clientPort](const auto& pending) {
               return pending->remotePort == clientPort;
           });
}

HttpReply Sandbox::State::HandleHttp(const HttpRequest& request) {
    const std::string& path = request.path;
    const std::string& rest = settings.restPath;
    // The order of the branches matters: tracking, service paths and the error log are matched
    // before the general POST branch, which would otherwise answer 404 or demand a signed REST
    // call.
    if (request.method == "POST" && path.starts_with("/track/")) {
        const std::string kind = path.substr(std::string_view("/track/").size());
        if (kind != "impression" && kind != "click")
            return Plain(404, "No such tracking");
        try {
            ims.Track(kind, request.body);
        } catch (const std::runtime_error& error) {
            engine::LogWarning("Sandbox: a {} post refused: {}", kind, error.what());
            return Plain(400, error.what());
        }
        return Plain(200, "Recorded");
    }
    if (const auto* served = hooks.ServedAt(path); served && request.method == "POST") {
        // The service gets the path behind its own prefix: for a prefix "/shop/", "/shop/buy"
        // arrives as "buy". The token is passed on unchecked, so looking up the account is up to
        // the service.
        const engine::Json reply =
            served->second(path.substr(served->first.size()), request.Header("Auth-Token"), request.body);
        return HttpReply{.contentType = "application/json", .body = reply.Dump()};
    }
    if (request.method == "POST" && path == rest + "/errorLog")
        return ReceiveUserLog(request);
    if (request.method == "POST") {
        if (!path.starts_with(rest + "/"))
            return Plain(404, "No such command");
        return HandleRest(path.substr(path.find_last_of('/') + 1), request);
    }
    if (request.method != "GET")
        return Plain(405, "Only GET and POST");
    // Normalising folds inner steps, so "/a/../b.png" becomes "b.png", and any ".." that remains
    // stands at the front. Testing the first part is therefore enough to catch a path that leads
    // out of the content folder. "/" alone comes out empty.
    const std::filesystem::path relative = std::filesystem::path(path).relative_path().lexically_normal();
    if (relative.empty() || *relative.begin() == "..")
        return Plain(404, "No such file");
    try {
        // Built anew for each request from its template, since the ports are known only once the
        // server is bound. A missing template throws and ends as 500, while any other missing file
        // is a 404.
        if (relative == "config.xml")
            return HttpReply{.contentType = "application/xml", .body = ConfigXml()};
        auto bytes = engine::ReadFile(settings.contentFolder / relative);
        if (!bytes || std::filesystem::is_directory(settings.contentFolder / relative))
            return Plain(404, "No such file");
        return HttpReply{.contentType = ContentType(relative), .body = std::move(*bytes)};
    } catch (const engine::FileError& error) {
        engine::LogError("Sandbox: {}", error.what());
        return Plain(500, "The file cannot be read");
    }
}

HttpReply Sandbox::State::ReceiveUserLog(const HttpRequest& request) {
    // The form is filled only for a form-encoded content type, so a log sent as anything else ends
    // here too.
    const auto field = request.form.find("stack_trace");
    if (field == request.form.end() || field->second.empty())
        return Plain(400, "No stack_trace field");
    // Stored before the file is written, so the new size is the file's number and the first log
    // becomes "log-1.txt". If writing fails, the client gets 500 but the log stays in the list.
    userLogs.push_back(field->second);
    if (!settings.dataFolder.empty()) {
        const auto file = settings.dataFolder / "user_logs" / fmt::format("log-{}.txt", userLogs.size());
        try {
            std::filesystem::create_directories(file.parent_path());
            engine::WriteFileAtomically(file, field->second);
        } catch (const std::exception& error) {
            engine::LogError("Sandbox: the user log cannot be kept: {}", error.what());
            return Plain(500, "The log cannot be kept");
        }
    }
    engine::LogInfo("Sandbox: a user log of {} characters received", field->second.size());
    return Plain(200, "Received");
}

std::string Sandbox::State::ConfigXml() const {
    const auto file = settings.contentFolder / "config.xml";
    auto text = engine::ReadFile(file);
    if (!text)
        throw engine::FileError(fmt::format("The configuration template {} is missing", file.string()));
    ReplaceAll(*text, "{{host}}", XmlEscaped(settings.host));
    // The ports really bound, not the ones in the settings, which may be 0 for any free port.
    // Being digits, they need no escaping, unlike the host.
    ReplaceAll(*text, "{{port}}", std::to_string(boundSocketPort));
    ReplaceAll(*text, "{{httpPort}}", std::to_string(http ? http->Port() : settings.httpPort));
    return *text;
}

HttpReply Sandbox::State::HandleRest(const std::string& command, const HttpRequest& request) {
    // Wraps the members under the command's name, so a command "abc" is answered with {"abc":
    // {...}}. Refusals past the digest and JSON checks use it too, and the client finds "sts" and
    // "eNr" in the same place.
    const auto envelope = [&](engine::Json members) {
        engine::Json reply = engine::Json::Object({{command, std::move(members)}});
        return HttpReply{.contentType = "application/json", .body = reply.Dump()};
    };
    const std::string utpText = request.Header("utp");
    const std::string digest = request.Header("Digest");
    std::int64_t utp = 0;
    const auto [end, error] = std::from_chars(utpText.data(), utpText.data() + utpText.size(), utp);
    // The time stamp must be a number to its last character: "12x" stops early and fails. The
    // digest is computed over the body exactly as received, so this has to come before any parsing
    // of the JSON.
    const bool signedWell = !utpText.empty() && error == std::errc{} && end == utpText.data() + utpText.size() &&
                            digest == RestDigest(request.body, settings.signingKey, utp);
    if (settings.trace)
        engine::LogInfo("Sandbox: REST {}{} Retry:{} utp:{} digest:{} ({})", request.path, request.query,
                        request.Header("Retry"), utpText, digest, signedWell ? "valid" : "wrong");
    if (!signedWell) {
        engine::LogWarning("Sandbox: REST {} refused: its digest does not match", command);
        return Plain(403, "Bad digest");
    }
    const Account* account = accounts.FindByToken(request.Header("Auth-Token"));
    if (!account) {
        engine::LogWarning("Sandbox: REST {} refused: unknown login token", command);
        return envelope(engine::Json::Object({{"sts", "f"}, {"eNr", 801}}));
    }
    const auto body = engine::Json::TryParse(request.body);
    if (!body)
        return Plain(400, "The body is not JSON");
    const auto handler = restHandlers.find(command);
    if (handler == restHandlers.end()) {
        engine::LogWarning("Sandbox: no REST command {}", command);
        return envelope(engine::Json::Object({{"sts", "f"}, {"eNr", 1}}));
    }
    engine::Json members = handler->second(RestCall{command, account->id, *body, request.Header("Retry") == "1"});
    // A handler that returns null or a plain value counts as a success without members, giving
    // "sts" "s" and "eNr" 0.
    if (!members.IsObject())
        members = engine::Json::Object();
    // Each default is filled in by itself: a handler that sets only "sts" to "f" still gets "eNr"
    // 0, so it has to set both to report an error number.
    if (!members.Has("sts"))
        members.Set("sts", "s");
    if (!members.Has("eNr"))
        members.Set("eNr", 0);
    return envelope(std::move(members));
}

} // namespace sandbox
