#pragma once

#include "common/result/Result.h"
#include "comms/rest/RestClient.h"
#include "economy/store/PurchaseServer.h"
#include "engine/async/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace zuviva {

class BgModelParser;
class PlayerModel;

/// The purchase waiting for the purchase service's answer.
struct PendingPurchaseData {
    std::string id;
    bool recovery = false;

    std::string ToString() const { return "id:" + id + " recovery:" + (recovery ? "True" : "False"); }
};

/// The app's client of the purchase service: posts each charged store purchase as the command "purchase", reads the
/// grant, and sends a purchase again after a reconnection when its answer failed while the game server was away, or
/// after the line to it had dropped since the request went out.
class BgCommManager final : public CommManager, public IPurchaseServer {
public:
    static constexpr const char* PURCHASE_COMMAND = "purchase";

    struct Setup {
        std::string baseUrl;
        /// The request-signing key, a setting of the app.
        std::string signingKey;
        std::shared_ptr<PlayerModel> player;
        std::function<bool()> isConnected;
        /// Hands the in-app message events of a grant on.
        std::function<void(const engine::Json& events)> parseImsEvents;
    };

    explicit BgCommManager(Setup setup);

    /// Hooks the manager to the reconnections that follow a login and to the drops of the game server's line.
    void Init(engine::Event<>& reconnected, engine::Event<>& lineDropped);
    void SubmitPurchase(PurchaseSubmission submission, PurchaseCompleted onComplete) override;
    void HandleReconnected();
    /// Sends the last purchase request again when it was the package's; answers the request's body, or why not.
    Result<engine::Json> Resend(const std::string& itemId);

    const std::optional<PendingPurchaseData>& pendingPurchase() const { return _pendingPurchase; }
    bool IsRecoveringPurchase() const { return _pendingPurchase && _pendingPurchase->recovery; }
    BgModelParser& GetModelParser();

    engine::Event<PendingPurchaseData> onPurchaseSubmitted;

protected:
    void OnCreated() override;

private:
    struct Flight;

    void Send(std::shared_ptr<Flight> flight, bool isRetry);
    void ResendUnprocessed();
    void OnPurchaseResponse(const std::shared_ptr<Flight>& flight, bool success, const engine::Json& responseData);

    Setup _setup;
    std::optional<PendingPurchaseData> _pendingPurchase;
    std::shared_ptr<BgModelParser> _modelParser;
    /// The purchase whose answer failed while the game server was away: its own request and completion.
    std::shared_ptr<Flight> _unprocessed;
    /// The last purchase handed to the service, with its own completion.
    std::shared_ptr<Flight> _lastFlight;
    /// Drops of the game server's line so far: a request that saw one fail went through the outage.
    int _lineDrops = 0;
    /// Whether the line has come back, logged in, since its last drop.
    bool _lineBack = true;
    /// Transactions already granted in this run: a late answer to a resend must not grant them again.
    std::set<std::string> _granted;
};

} // namespace zuviva
