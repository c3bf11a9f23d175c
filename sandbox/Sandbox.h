#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/json/Json.h"
#include "sandbox/Account.h"
#include "sandbox/Fault.h"
#include "sandbox/Lobby.h"
#include "sandbox/Settings.h"
#include "sandbox/ims/ImsService.h"
#include "sandbox/match/MatchHost.h"
#include "sandbox/wire/Message.h"

namespace sandbox {

/// A port that another program holds. The message names it.
class ServiceHooks;

class PortInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One REST call as its handler sees it: already checked for its token and digest.
struct RestCall {
    std::string command;
    std::int64_t accountId = 0;
    engine::Json body;
    bool isRetry = false;
};

/// The REST signature: Base64 of the SHA-1 of the body, the signing key and the time stamp in decimal.
std::string RestDigest(std::string_view body, std::string_view key, std::int64_t utp);

/// The local stand-in for the game, REST and content servers. Nothing runs on its own: the owner calls `Poll` with the
/// time, and everything, HTTP requests included, is handled inside that call on the caller's thread.
class Sandbox {
public:
    using Millis = std::chrono::milliseconds;
    /// Returns the members of the command's reply; "sts" and "eNr" are added unless it sets them.
    using RestHandler = std::function<engine::Json(const RestCall&)>;

    explicit Sandbox(Settings settings);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    /// Listens on loopback. Throws `PortInUse`, or `std::runtime_error` for other failures.
    void Start();
    /// Accepts, reads, answers and sends what is due at `now`. `now` never goes back and is never 0.
    void Poll(Millis now);
    /// Polls, and then goes on polling until the app in this process has caught up with this server: no attempt to
    /// connect under way, every byte queued either way read at the other end, every HTTP request answered in full
    /// unless held back here, and nothing that a worker still owes the frame loop (see `engine::Backlog`). A client
    /// on a simulated clock calls it once a frame, so that no step of the clock depends on how soon another thread
    /// gets its turn, while a reply that the sandbox delays or withholds lets the clock run on.
    void PollInStep(Millis now);
    /// Whether an HTTP request that came from this client port is held back here on purpose, by a delaying fault.
    bool HoldsHttpFrom(int clientPort) const;
    void Stop();

    int SocketPort() const;
    int HttpPort() const;
    /// What the socket side has read from the client whose end has this port, and queued for it; none while no
    /// connection from that port is open (not accepted yet, or closed).
    struct ClientBytes {
        std::uint64_t read = 0;
        std::uint64_t sent = 0;
    };
    std::optional<ClientBytes> BytesOfClient(int clientPort) const;
    const Settings& GetSettings() const;

    // Control for tests.
    /// Stores the account as it is given, making an id when it has none, and returns it.
    Account& SetUpAccount(Account account);
    Account* FindAccount(std::int64_t id);
    Account* FindAccountByDevice(const std::string& deviceId);
    Lobby& GetLobby();
    /// The referee is set from the start; a test may put its own module in its place.
    void SetMatchModule(std::unique_ptr<MatchModule> module);
    MatchHost& Host();
    void GiveFixedDeal(const engine::Json& deal);
    /// False when the account has no connection.
    bool Push(std::int64_t accountId, const Message& message);
    /// Sends the bytes as they are, a broken frame for instance.
    bool PushBytes(std::int64_t accountId, std::string bytes);
    /// Closes the account's connection; its device is off the network until it logs in again. With `offFor`, the
    /// device stays off at least that long: a login that comes sooner waits for its answer until then.
    void Drop(std::int64_t accountId, Millis offFor = Millis{0});
    bool IsConnected(std::int64_t accountId) const;
    /// The accounts that are logged in on an open connection, in the order of their connections.
    std::vector<std::int64_t> ConnectedAccounts() const;
    /// Faults for a socket code, "*", an HTTP file such as "config.xml", or a REST command.
    void SetFault(const std::string& code, Fault fault);
    void ClearFaults();
    void SetRestHandler(const std::string& command, RestHandler handler);
    /// The handler in place, so that a test can wrap it; none for a command without one.
    RestHandler GetRestHandler(const std::string& command) const;

    // Economy, progression and in-app messages, for tests.
    /// Adds goods of a type code: "C" coins, "G" gems, and so on. False for an unknown account.
    bool GrantGoods(std::int64_t accountId, const std::string& type, std::int64_t quantity);
    bool SetGoods(std::int64_t accountId, const std::string& type, std::int64_t quantity);
    /// Sets the level and experience as they are, with no "LB" and no bonus.
    bool SetProgress(std::int64_t accountId, int level, double xp);
    /// Sends "B1" as the account stands. False when it has no connection.
    bool PushBonusData(std::int64_t accountId);
    /// Raises the account to `level` with its bonus and sends "LB".
    bool PushLevelUp(std::int64_t accountId, int level);
    /// Lets the hourly bonus be claimed at once.
    bool MakeHourlyBonusReady(std::int64_t accountId);
    /// What the services have paid the account, less what they took for its plays, since the sandbox started, by
    /// purse ("coins", "gems", "rolls", "tickets", "packs"; see `MatchHost::NoteGoods`).
    std::map<std::string, std::int64_t> GoodsLedger(std::int64_t accountId) const;
    /// A bonus code that logins from now on report as expired; "EXPIRED" is one from the start.
    void ExpireBonusCode(const std::string& code);
    /// Puts an event into the account's next "ims" or purchase reply, in place of a default one of the same id.
    void QueueImsEvent(std::int64_t accountId, const std::string& eventId, engine::Json event);
    const std::vector<TrackingPost>& TrackingPosts() const;
    /// The logs that testers sent to the error logger, oldest first.
    const std::vector<std::string>& UserLogs() const;
    /// The last "updateExternalTracking" body of the account; null before one.
    engine::Json ExternalTracking(std::int64_t accountId) const;

    // Server pushes.
    void Ban(std::int64_t accountId);
    void BanCountry(std::int64_t accountId);
    /// "L7": 0 logged in on another device, 1 maintenance, 2 reconnect.
    void Disconnect(std::int64_t accountId, int reason);
    void ForceUpdate(std::int64_t accountId, int latestVersion, bool force);
    /// Changes a table's lock and tells every logged-in player with "LE".
    void SetTableLock(int tableId, int lockMode, int waitingPlayers, int threshold);

    /// The service of that type, which its install made (see ServiceList.inc), for tests to set up and read; throws
    /// `std::out_of_range` when there is none.
    template <typename T>
    T& Get() {
        return *static_cast<T*>(FindService(typeid(T)));
    }
    /// What the services filled: their commands, messages, cheats and the rest.
    const ServiceHooks& Hooks() const;

    /// Its inside, shared by the files that implement it.
    struct State;

private:
    void* FindService(std::type_index type);

    std::unique_ptr<State> _state;
};

} // namespace sandbox
