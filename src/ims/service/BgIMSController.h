#pragma once

#include "common/events/CallbackMap.h"
#include "common/result/Result.h"
#include "comms/models/store/Cashier.h"
#include "comms/models/store/WheelForMoneyModel.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/json/Json.h"
#include "engine/object/Object.h"
#include "ims/model/IMSEvent.h"
#include "ims/model/IMSInteractionZone.h"
#include "ims/service/BonusCodeModel.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zuviva {

class BgModelParser;
class IMSController;
class LobbyModel;
class PlayerModel;

/// The "eId" of an "ims" request: which moment of the session the events are asked for. The app's own moments are
/// here; a feature asks for one of its own with the number the service gives it (`EventDataRequestId{28}`) and names
/// it once with `NameEventDataRequest`.
enum class EventDataRequestId : int {
    IMS_LOGIN_EVENT_ID = 1,
    IMS_END_GAME_EVENT_ID = 2,
};

/// Names a feature's moment for the logs, for the process; an empty name takes a feature's name back. The app's own
/// moments keep theirs.
void NameEventDataRequest(EventDataRequestId id, std::string name);
/// The moment's name, or its number when nobody named it.
std::string ToString(EventDataRequestId id);

/// What a revocation of the Apple sign-in sends: both are secrets, and never logged.
struct AppleRevokeData {
    std::string identityToken;
    std::string authorizationCode;
};

/// The device's tracking identifiers as the service is told of them.
struct ExternalTrackingData {
    std::string deviceId;
    int trackingStatus = 0;
    std::string advertisingId;
};

/// The app's client of the in-app message service: posts its four commands signed, loads the replies' events into
/// the handler, fires triggers for the app's flows and answers questions about the loaded zones and wheels.
class BgIMSController final : public engine::Object {
public:
    static constexpr int CLAIM_TIMEOUT_MS = 10000;

    /// An extra "ims" body entry: texts and integers go as arrays of texts, a single integer as a number.
    using EntryValue = std::variant<std::vector<std::string>, std::vector<int>, std::int64_t>;
    struct Entry {
        std::string key;
        EntryValue value;
    };

    /// What the client reads and where it reports; a hook left empty is skipped.
    struct Setup {
        std::shared_ptr<PlayerModel> player;
        std::shared_ptr<LobbyModel> lobby;
        std::shared_ptr<WheelForMoneyModel> wheel;
        std::shared_ptr<BgModelParser> parser;
        /// The service's base address, to which each command is appended as it stands.
        std::string address;
        /// The REST signer's digest of a body and its stamp.
        std::function<std::string(std::string_view body, std::int64_t timeStamp)> sign;
        /// Where a reply's cashier goes.
        std::function<void(CashierPtr)> storeCashier;
        /// Credits a granted bonus and shows it, or hands it to the video flow.
        std::function<void(std::shared_ptr<BonusCodeModel>)> bonusReceived;
        std::function<void(float alpha)> showPreloader;
        std::function<void()> hidePreloader;
        /// Adds gems to the mini-game balance.
        std::function<void(int gems)> addGems;
        /// Counts the coin counters on screen to that balance.
        std::function<void(std::int64_t balance)> refreshCoinsView;
        /// Closes the popup on screen; done once it has gone.
        std::function<engine::Task<>()> closeActivePopup;
        /// The match screen exists.
        std::function<bool()> hasGame;
        /// The store's insufficient-funds popup for a buy-in.
        std::function<void(std::int64_t buyIn, bool fifo)> openInsufficientFundsPopup;
        /// Fetches the tables that the lobby lacks.
        std::function<engine::Task<>(std::vector<int> tableIds)> requestTables;
    };

    explicit BgIMSController(Setup setup);

    /// The app's handler, which the client feeds and fires into.
    void SetHandler(std::shared_ptr<IMSController> handler) { _handler = std::move(handler); }
    const std::shared_ptr<IMSController>& imsHandler() const { return _handler; }
    const Setup& GetSetup() const { return _setup; }
    Setup& EditSetup() { return _setup; }

    /// The "ims" request. Never fails to its caller: a failure goes to the log and to the waiting callbacks.
    engine::Task<> RequestEventData(EventDataRequestId eventId, engine::CancellationToken token = {},
                                    std::optional<engine::Json::Member> goods = {}, std::vector<Entry> list = {});
    /// Clears what is loaded and asks for the login events under the preloader.
    engine::Task<> RequestLoginEventData();
    engine::Task<> RequestEndGameData(std::int64_t bet);
    /// The body of an "ims" request, members in the service's order.
    engine::Json GetImsRequestData(EventDataRequestId eventId, const std::optional<engine::Json::Member>& goods,
                                   const std::vector<Entry>& list) const;
    /// Throws when the reply holds no in-app message data; nothing is changed then.
    void ParseImsResponse(const engine::Json& reply);

    /// Claims the zone's bonus. True only when the service granted it within 10 seconds; a grant that comes later is
    /// still credited, once. `granted` runs after every grant, the late one included.
    engine::Task<bool> SendClaimBonusData(IMSInteractionZonePtr zone, int actionIndex,
                                          std::function<void()> granted = {});
    /// A claim that credits the bonus itself, with no popup and no time limit of its own: the coins and gems are
    /// added, the coin counters follow, and the popup on screen closes.
    engine::Task<> SendClaimBonusDataWithoutShowBonusPopup(IMSInteractionZonePtr zone);
    static std::shared_ptr<BonusCodeModel> ParseClaimBonusResponse(const engine::Json& reply, BgModelParser& parser);
    /// Fails, with the reason, when there is no sign-in data or the service refuses.
    engine::Task<Result<>> SendRevokeUser(std::optional<AppleRevokeData> apple);
    engine::Task<> SendUpdateExternalTracking(ExternalTrackingData data);
    /// The signed POST of one command: the reply, or a failure that carries the HTTP client's error.
    engine::Task<engine::Json> SendPostRequestAsync(std::string cmd, engine::Json paramsJson,
                                                    engine::CancellationToken token = {});

    void OnDataReceived(EventDataRequestId eventId, std::function<void(const Result<>&)> callback);
    void OnEventTriggered(int eventId, std::function<void()> callback);

    /// False when no event of the trigger is loaded.
    /// Runs the event's decisions; without popups, all but those that open popups.
    bool TriggerEvent(int triggerId, bool deleteAfterTriggering, bool withPopups = true);
    bool TriggerLoginEvent(bool withPopups = true) { return TriggerEvent(1, false, withPopups); }
    void TriggerEndGameEvent();
    void TriggerBackToLobbyEvent();
    void HandleInsufficientBalanceEvent(std::int64_t buyInAmount, bool fifo);
    /// Runs the "H2" banner's cashier or popup action during a match.
    bool ExecuteSaleBannerAction();
    const IMSEventPtr& CurrentEvent() const { return _currentEvent; }

    IMSInteractionZonePtr GetIZoneByLocation(std::string_view location) const;
    bool RemoveZoneByLocation(std::string_view location);
    IMSInteractionZonePtr GetTopBannerIZone() const;
    /// The last zone placed at `location`, none when no zone stands there.
    IMSInteractionZonePtr GetLastZoneAt(std::string_view location) const;
    /// The zone that the last zone at `location` opens with its open-popup action, when that zone's template is one
    /// of `templateIds`; none otherwise.
    IMSInteractionZonePtr GetPopupZoneBehind(std::string_view location,
                                             std::initializer_list<std::string_view> templateIds) const;
    IMSInteractionZonePtr GetWheelMGAPIZone() const;
    static std::vector<int> GetDynamicContentTableIds(const IMSInteractionZone& zone);
    /// Settles also when the tables cannot be had; the failure is logged.
    engine::Task<> SendGetTablesDataCommand(IMSInteractionZonePtr zone, std::shared_ptr<std::vector<int>> requested);

    static std::vector<MultiWheelSegment> ParseJsonToWedges(const engine::Json& data);
    /// The purchase wheel; false, with the model left as it was, for a zone that cannot make one.
    bool UpdateWheelMgapModel(const IMSInteractionZone& zone);
    bool UpdateLotteryMgapModel(const IMSInteractionZone& zone);
    void UpdateSpinPoModel(const IMSInteractionZone& zone);
    bool IsWheelConfigured(int wheelType) const;

private:
    struct ClaimState {
        bool done = false;
        bool granted = false;
        std::function<void()> onGranted;
    };
    engine::Task<> ClaimFlow(engine::Json body, std::shared_ptr<ClaimState> state);
    std::vector<std::pair<std::string, IMSInteractionZonePtr>> Zones() const;
    bool WriteMgapModel(const IMSInteractionZone& zone, std::string_view caller,
                        const std::function<std::vector<MultiWheelSegment>(std::vector<MultiWheelSegment>)>& arrange);

    Setup _setup;
    std::shared_ptr<IMSController> _handler;
    CallbackMap<int, bool> _eventTriggeredDispatcher;
    CallbackMap<int, Result<>> _eventDataReceivedDispatcher;
    IMSEventPtr _currentEvent;
};

/// The body as the log may show it: a revocation's identity token and code are masked.
std::string MaskedRequestBody(std::string_view cmd, const engine::Json& body);

} // namespace zuviva
