/*
 * Talks to the in-app message service and turns its replies into game state. Requests go through
 * SendPostRequestAsync, which signs, logs and checks them; event replies are then handed to the
 * handler, which holds the zones that the lookups and triggers here work on. Triggers raise an
 * event by id and may fall back to the sale banner's action. Claims, account and tracking calls
 * use the same request path but handle their failures themselves. The wheel methods copy offers
 * from a zone into the shared wheel model. The setup's hooks and models are mostly optional, so
 * they are tested before use.
 */
#include "ims/service/BgIMSController.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <stdexcept>

#include <fmt/format.h>

#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/rest/RestClient.h"
#include "core/log/AppLog.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/time/Time.h"
#include "ims/IMSController.h"
#include "ims/model/BgIMSConsts.h"

namespace zuviva {
namespace {

using engine::Json;

/// The purchase wheel's drawing order: position i shows wedge number `WedgeOrder[i]`.
constexpr std::array<std::size_t, 12> WedgeOrder{0, 3, 6, 8, 4, 10, 1, 9, 5, 2, 7, 11};

std::runtime_error Error(const std::string& text) {
    return std::runtime_error(text);
}

/// The parts of an address that the request log names.
struct AddressParts {
    std::string scheme;
    std::string port;
    std::string query;
};

// Cuts an address by hand, for the log only. A host part of "host:8443" gives port 8443; without a
// colon, https gives 443 and anything else, even a missing scheme, gives 80. The query keeps its
// question mark and is empty if there is none.
AddressParts Split(std::string_view address) {
    AddressParts parts;
    const auto schemeEnd = address.find("://");
    parts.scheme = schemeEnd == std::string_view::npos ? "" : std::string(address.substr(0, schemeEnd));
    const auto hostStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    const auto pathStart = address.find_first_of("/?", hostStart);
    const auto host =
        address.substr(hostStart, pathStart == std::string_view::npos ? address.npos : pathStart - hostStart);
    const auto colon = host.rfind(':');
    parts.port = colon != std::string_view::npos ? std::string(host.substr(colon + 1))
                 : parts.scheme == "https"       ? "443"
                                                 : "80";
    const auto question = address.find('?');
    if (question != std::string_view::npos)
        parts.query = std::string(address.substr(question));
    return parts;
}

/// One HTTP exchange as a task; the token cancels the request too.
engine::Task<engine::HttpResponse> Exchange(engine::HttpRequest request, engine::CancellationToken token) {
    // A token that is already canceled stops here, before anything is sent.
    token.ThrowIfCanceled();
    engine::TaskCompletionSource<engine::HttpResponse> done;
    const auto id = engine::Service<engine::HttpClient>().Send(
        std::move(request), [done](engine::HttpResponse response) mutable { done.SetResult(std::move(response)); });
    // Cancelling does two things: it drops the HTTP request and ends the task, so the waiting
    // coroutine does not depend on a reply that will not come.
    auto registration = token.Register([done, id]() mutable {
        engine::Service<engine::HttpClient>().Cancel(id);
        done.SetCanceled();
    });
    co_return co_await done.GetTask();
}

/// Shows the preloader until the guard goes, on every way out.
auto Preloader(const BgIMSController::Setup& setup, float alpha) {
    if (setup.showPreloader)
        setup.showPreloader(alpha);
    // The guard holds a reference to the setup, so the setup must outlive it. Callers keep it in a
    // named local; an unnamed one would hide the preloader at once.
    return engine::ScopeGuard([&setup] {
        if (setup.hidePreloader)
            setup.hidePreloader();
    });
}

} // namespace

namespace {

// One table for the whole program, created on first use with the two built-in names.
std::map<int, std::string>& EventNames() {
    static std::map<int, std::string> names{
        {static_cast<int>(EventDataRequestId::IMS_LOGIN_EVENT_ID), "IMS_LOGIN_EVENT_ID"},
        {static_cast<int>(EventDataRequestId::IMS_END_GAME_EVENT_ID), "IMS_END_GAME_EVENT_ID"}};
    return names;
}

} // namespace

// Adds or replaces the log name of a request id; an empty name removes it. The login and end-game
// names are fixed, and attempts to change them are ignored.
void NameEventDataRequest(EventDataRequestId id, std::string name) {
    if (id == EventDataRequestId::IMS_LOGIN_EVENT_ID || id == EventDataRequestId::IMS_END_GAME_EVENT_ID)
        return;
    if (name.empty())
        EventNames().erase(static_cast<int>(id));
    else
        EventNames()[static_cast<int>(id)] = std::move(name);
}

// Falls back to the number, so an id without a name still shows up in the log.
std::string ToString(EventDataRequestId id) {
    const auto found = EventNames().find(static_cast<int>(id));
    return found != EventNames().end() ? found->second : std::to_string(static_cast<int>(id));
}

// Gives the body text for the log. Only the revokeUser command carries the two masked values;
// other bodies are dumped unchanged.
std::string MaskedRequestBody(std::string_view cmd, const Json& body) {
    if (cmd != "revokeUser")
        return body.Dump();
    Json masked = body;
    // Only keys that are present are masked, so the log still shows when one was absent. The copy
    // keeps the body that is sent intact.
    for (const char* secret : {"iTn", "aCe"})
        if (masked.Has(secret))
            masked.Set(secret, "***");
    return masked.Dump();
}

BgIMSController::BgIMSController(Setup setup) : _setup(std::move(setup)) {}

// Sends one command and returns the reply, which is then surely a JSON object. Throws on a failed
// exchange, a status that is not a success, or a body that is not such an object. The command is
// appended to the configured address as it stands, so that address must bring its own separator.
engine::Task<Json> BgIMSController::SendPostRequestAsync(std::string cmd, Json paramsJson,
                                                         engine::CancellationToken token) {
    const std::string address = _setup.address + cmd;
    // Dumped once: the same text is signed and sent, so the digest matches the body byte for byte.
    const std::string body = paramsJson.Dump();
    engine::HttpRequest request{.method = "POST", .url = address};
    request.headers = {{"Content-Type", "application/json"},
                       {"Auth-Token", _setup.player ? _setup.player->Token() : std::string()}};
    const std::int64_t timeStamp = engine::Time::UtcMilliseconds();
    // The digest covers the body and the time together, and the time travels in its own header
    // with the same value. With no signing hook or no valid clock, both headers are left out.
    if (timeStamp > 0 && _setup.sign) {
        request.headers.emplace_back("utp", std::to_string(timeStamp));
        request.headers.emplace_back("Digest", _setup.sign(body, timeStamp));
    }
    request.body = body;
    // Start-up and the login preloader wait for these replies, so a silent service must not hold them for good.
    request.timeout = std::chrono::seconds{RestClient::CONN_TIMEOUT_SEC};
    const auto parts = Split(address);
    AppLog::Report(fmt::format("SEND IMS Request to {}, port: {}, query: {}, scheme:{}, json: {}", address, parts.port,
                               parts.query, parts.scheme, MaskedRequestBody(cmd, paramsJson)));

    const auto response = co_await Exchange(std::move(request), token);
    if (!response.IsSuccess())
        throw Error(response.error.empty() ? fmt::format("HTTP {}", response.status) : response.error);
    const auto parsed = Json::TryParse(response.body);
    AppLog::Report(fmt::format("RECEIVED IMS Response. url:{} parsedNodeSuccess:{} rawResponse:{}", address,
                               parsed ? "True" : "False", response.body));
    if (!parsed || !parsed->IsObject())
        throw Error("the reply to " + cmd + " is not a JSON object");
    co_return *parsed;
}

// Builds the common request body: the event id and the player's current figures, all zero or false
// without a player. The optional goods and the list are set afterwards, as further keys on the
// same object.
Json BgIMSController::GetImsRequestData(EventDataRequestId eventId, const std::optional<Json::Member>& goods,
                                        const std::vector<Entry>& list) const {
    const PlayerModel* player = _setup.player.get();
    Json body = Json::Object({{"eId", static_cast<int>(eventId)},
                              {"cBe", player ? player->balance() : 0},
                              {"lel", player ? player->level() : 0},
                              {"wIRs", player ? player->numWinRow : 0},
                              {"lIRs", player ? player->numLooseRow : 0},
                              {"nGSn", player ? player->numGamesInSession : 0},
                              {"dFRd", player ? player->daysFromRegistration : 0.0f},
                              {"iLp", player && player->isLeveledUp}});
    if (goods)
        body.Set(goods->first, goods->second);
    for (const auto& [key, value] : list) {
        if (const auto* texts = std::get_if<std::vector<std::string>>(&value))
            body.Set(key, Json::ArrayOf(*texts));
        else if (const auto* numbers = std::get_if<std::vector<int>>(&value))
            body.Set(key, Json::ArrayOf(*numbers | std::views::transform([](int n) { return std::to_string(n); })));
        else
            body.Set(key, std::get<std::int64_t>(value));
    }
    return body;
}

// Requests an event's data, parses it and tells the listeners of that id. Failures do not come out
// as exceptions; they are reported and passed to the listeners as a failed result, so a waiting
// caller hears either way.
engine::Task<> BgIMSController::RequestEventData(EventDataRequestId eventId, engine::CancellationToken token,
                                                 std::optional<Json::Member> goods, std::vector<Entry> list) {
    const Json body = GetImsRequestData(eventId, goods, list);
    // Cleared only after the body was built, so this request still carries the level-up and the
    // next one does not repeat it.
    if (eventId == EventDataRequestId::IMS_END_GAME_EVENT_ID && _setup.player)
        _setup.player->isLeveledUp = false;
    Result<> result;
    try {
        const Json reply = co_await SendPostRequestAsync("ims", body, token);
        ParseImsResponse(reply);
        result = Result<>::Success();
    } catch (...) {
        const auto error = std::current_exception();
        AppLog::ReportError(" Ims RequestEventData Error:" + ToString(eventId) + " " + ErrorText(error));
        result = Result<>::Failure(error);
    }
    // Invoked outside the try block, so an exception from a listener is not mistaken for a failed
    // request.
    _eventDataReceivedDispatcher.Invoke(static_cast<int>(eventId), result);
}

engine::Task<> BgIMSController::RequestLoginEventData() {
    AppLog::Report("Requesting ims login event data again");
    // Lowered before the request goes out; a failure below does not raise it again here.
    if (_setup.lobby)
        _setup.lobby->ShouldRequestImsLoginData = false;
    // Clears the handler's events before the request, not after the reply.
    if (_handler)
        _handler->ClearEvents();
    const auto preloader = Preloader(_setup, 0.85f);
    co_await RequestEventData(EventDataRequestId::IMS_LOGIN_EVENT_ID);
}

// Sends the bet as a goods list holding one coin entry, with the table it was played at. The table
// id is 0 when there is no lobby.
engine::Task<> BgIMSController::RequestEndGameData(std::int64_t bet) {
    const int tableId = _setup.lobby ? _setup.lobby->SelectedTableId : 0;
    co_await RequestEventData(
        EventDataRequestId::IMS_END_GAME_EVENT_ID, {},
        Json::Member{"aVe", Json::Object({{"gLt", Json::Array({GoodsDeparser::DeparseCoins(bet)})}})},
        {{"tId", std::int64_t{tableId}}});
}

// Expects the data two levels down, under "ims" inside "ims". The check comes before the cashier
// and the handler are touched, which is what makes a bad reply harmless to the loaded state.
// RequestEventData catches the exception.
void BgIMSController::ParseImsResponse(const Json& reply) {
    engine::LogInfo("{} BgIMSController ParseImsResponse: {}", engine::Time::FrameCount(), reply.Dump());
    const Json& data = reply["ims"]["ims"];
    // A reply without its data is a failure: what was loaded stays as it was.
    if (!data.IsObject())
        throw Error("the ims reply holds no ims data");
    if (_setup.parser && _setup.storeCashier)
        _setup.storeCashier(_setup.parser->ParseCashier(data.Find("bPe")));
    if (_handler)
        _handler->ParseEvents(data["evs"], true);
}

// Returns a model in every case, never null; callers tell a grant by its awarded status. Coins and
// gems are summed from the granted goods, while the balance is the one the server names.
std::shared_ptr<BonusCodeModel> BgIMSController::ParseClaimBonusResponse(const Json& reply, BgModelParser& parser) {
    engine::LogInfo("{} BgIMSController ParseClaimBonusResponse: {}", engine::Time::FrameCount(), reply.Dump());
    auto bonus = std::make_shared<BonusCodeModel>();
    const Json* node = reply.Find("claimDynamicBonus");
    // A refusal comes under the same key; without granted goods it is no bonus, and none is shown.
    if (!node || !(*node)["rGs"].IsArray())
        return bonus;
    bonus->goods = parser.ParseGoodList((*node)["rGs"]);
    bonus->balance = (*node)["cBe"].AsLong();
    bonus->coins = static_cast<float>(bonus->goods->CoinsValue());
    bonus->gems = static_cast<int>(bonus->goods->GemsValue());
    bonus->status = BonusCodeModel::BONUS_STATUS_AWARDED;
    return bonus;
}

// Sends the claim and pays out the reply, apart from the caller's wait. SendClaimBonusData must
// have checked that a parser is set. The state is shared, so it stays valid when the caller has
// stopped waiting.
engine::Task<> BgIMSController::ClaimFlow(Json body, std::shared_ptr<ClaimState> state) {
    // Marks the claim as done on every way out, so a refusal or an error ends the caller's wait
    // without running to the deadline.
    engine::ScopeGuard finish([state] { state->done = true; });
    try {
        const Json reply = co_await SendPostRequestAsync("claimDynamicBonus", std::move(body));
        auto bonus = ParseClaimBonusResponse(reply, *_setup.parser);
        if (bonus->status != BonusCodeModel::BONUS_STATUS_AWARDED) {
            AppLog::ReportError("BgIMSController.SendClaimBonusData: the reply grants no bonus");
            co_return;
        }
        // Set before the callbacks, so a claim that the server has paid counts as granted even if
        // a callback throws.
        state->granted = true;
        // Also for a reply that came after the claim gave up waiting: the server has paid it.
        if (_setup.bonusReceived)
            _setup.bonusReceived(std::move(bonus));
        if (state->onGranted)
            state->onGranted();
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        engine::LogError("BgIMSController.SendClaimBonusData: {}", error.what());
    }
}

// Claims the bonus behind one of the zone's action values and waits for a limited time. True means
// that the grant arrived within that time. After a false from the timeout, the claim goes on, and
// both the bonus hook and `granted` may still be called.
engine::Task<bool> BgIMSController::SendClaimBonusData(IMSInteractionZonePtr zone, int actionIndex,
                                                       std::function<void()> granted) {
    engine::LogInfo("BgIMSController.SendClaimBonusData");
    if (!zone || actionIndex < 0 || static_cast<std::size_t>(actionIndex) >= zone->action.values.size() ||
        !_setup.parser) {
        engine::LogError("BgIMSController.SendClaimBonusData: the zone has no action value {}", actionIndex);
        co_return false;
    }
    const auto preloader = Preloader(_setup, 0.4f);
    const auto& value = zone->action.values[static_cast<std::size_t>(actionIndex)];
    Json body = Json::Object(
        {{"aVe", Json::Object({{"vae", value.value}, {"eDa", value.extraData}})}, {"mDa", zone->metadata}});
    auto state = std::make_shared<ClaimState>();
    state->onGranted = std::move(granted);
    // Not awaited: the loop below watches the shared state instead, which lets the wait end while
    // the claim runs on.
    auto claim = ClaimFlow(std::move(body), state);
    // Divided by 1000.0 and not 1000, so a limit such as 1500 ms stays 1.5 seconds and is not cut
    // to 1.
    const auto deadline = engine::Time::FrameTime() + engine::Seconds{CLAIM_TIMEOUT_MS / 1000.0};
    co_await engine::Until([state, deadline] { return state->done || engine::Time::FrameTime() >= deadline; });
    co_return state->done && state->granted;
}

// Claims the zone's first action value and books the goods on the player directly, without the
// bonus hook. Unlike SendClaimBonusData it has no deadline of its own and waits for the request to
// end. Failures other than cancellation are handled here, so the caller is not told of them.
engine::Task<> BgIMSController::SendClaimBonusDataWithoutShowBonusPopup(IMSInteractionZonePtr zone) {
    const auto preloader = Preloader(_setup, 0.4f);
    try {
        if (!zone || zone->action.values.empty() || !_setup.parser)
            throw Error("the zone has no action value");
        const auto& value = zone->action.values.front();
        const Json reply = co_await SendPostRequestAsync(
            "claimDynamicBonus", Json::Object({{"aVe", Json::Object({{"vae", value.value}, {"eDa", value.extraData}})},
                                               {"mDa", zone->metadata}}));
        const auto bonus = ParseClaimBonusResponse(reply, *_setup.parser);
        if (bonus->status != BonusCodeModel::BONUS_STATUS_AWARDED)
            throw Error("the reply grants no bonus");
        if (_setup.player) {
            const std::int64_t balance = _setup.player->balance() + static_cast<std::int64_t>(bonus->coins);
            _setup.player->SetBalance(balance);
            if (_setup.addGems && bonus->gems > 0)
                _setup.addGems(bonus->gems);
            if (_setup.refreshCoinsView)
                _setup.refreshCoinsView(balance);
        }
        // Reached only after a grant; a refused or failed claim skips it and leaves the active
        // popup open.
        if (_setup.closeActivePopup)
            co_await _setup.closeActivePopup();
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (...) {
        AppLog::HandleError("SendClaimBonusDataWithoutShowBonusPopup", std::current_exception());
    }
}

// Asks the server to revoke the Apple sign-in. Missing data, a failed request and a refusal all
// come back as a failed result; only cancellation is thrown. Callers must look at the result
// before they go on.
engine::Task<Result<>> BgIMSController::SendRevokeUser(std::optional<AppleRevokeData> apple) {
    if (!apple)
        co_return Result<>::Failure(std::make_exception_ptr(Error("there is no Apple sign-in data to revoke")));
    try {
        const Json reply = co_await SendPostRequestAsync(
            "revokeUser", Json::Object({{"iTn", apple->identityToken}, {"aCe", apple->authorizationCode}}));
        AppLog::Report("SendRevokeUser done. json:" + reply.Dump());
        // A reply alone is not enough: the status has to be "s", and a missing one counts as a
        // refusal.
        if (reply["revokeUser"]["status"].AsString() != "s")
            throw Error("revoke user failed at server");
        co_return Result<>::Success();
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (...) {
        const auto error = std::current_exception();
        AppLog::ReportError("SendRevokeUser error:" + ErrorText(error));
        // The deletion must not go on while the account still exists.
        co_return Result<>::Failure(error);
    }
}

// Best effort: a failure is reported and dropped, so the caller cannot tell it from a success.
// Only cancellation is passed on.
engine::Task<> BgIMSController::SendUpdateExternalTracking(ExternalTrackingData data) {
    try {
        const Json reply = co_await SendPostRequestAsync(
            "updateExternalTracking",
            Json::Object({{"dId", data.deviceId}, {"eTSs", data.trackingStatus}, {"aId", data.advertisingId}}));
        AppLog::Report("SendUpdateExternalTracking done. json:" + reply.Dump());
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (...) {
        AppLog::ReportError("SendUpdateExternalTracking error:" + ErrorText(std::current_exception()));
    }
}

// The callback hears of the outcome of RequestEventData for this id, failures included, and has to
// check the result.
void BgIMSController::OnDataReceived(EventDataRequestId eventId, std::function<void(const Result<>&)> callback) {
    _eventDataReceivedDispatcher.AddCallback(static_cast<int>(eventId), std::move(callback));
}

void BgIMSController::OnEventTriggered(int eventId, std::function<void()> callback) {
    // The dispatcher passes a bool that carries no news here, since TriggerEvent always sends
    // true; the wrapper drops it.
    _eventTriggeredDispatcher.AddCallback(eventId, [callback = std::move(callback)](bool) { callback(); });
}

// Runs a trigger's event if the handler has one and returns whether it did. With `withPopups`
// false, the handler's variant without popups is used. Callers use the result to decide on a
// fallback.
bool BgIMSController::TriggerEvent(int triggerId, bool deleteAfterTriggering, bool withPopups) {
    const std::string id = std::to_string(triggerId);
    if (!_handler || !_handler->HasEvent(id)) {
        // Raised all the same: the server simply has nothing to show for it now.
        engine::LogInfo("IMS: event {} raised with no decisions from the server", id);
        return false;
    }
    _currentEvent = IMSEvent::Create(id);
    if (withPopups)
        _handler->TriggerEvent(id, deleteAfterTriggering);
    else
        _handler->TriggerEventWithoutPopups(id, deleteAfterTriggering);
    // Comes after the handler's call, so listeners run once the event has been passed on. Without
    // such an event they are not called.
    _eventTriggeredDispatcher.Invoke(triggerId, true);
    return true;
}

void BgIMSController::TriggerEndGameEvent() {
    // The result is not used: the sale banner's action is tried whether or not the event had
    // something to show.
    TriggerEvent(BgIMSConsts::TRIGGER_END_GAME, false);
    ExecuteSaleBannerAction();
}

void BgIMSController::TriggerBackToLobbyEvent() {
    TriggerEvent(BgIMSConsts::TRIGGER_BACK_TO_LOBBY, false);
    ExecuteSaleBannerAction();
}

// Tries three answers in turn and stops at the first that takes effect: the server's event, the
// sale banner's action, then the game's own popup for insufficient funds.
void BgIMSController::HandleInsufficientBalanceEvent(std::int64_t buyInAmount, bool fifo) {
    if (TriggerEvent(BgIMSConsts::TRIGGER_INSUFFICIANT_BALANCE, false))
        return;
    if (ExecuteSaleBannerAction())
        return;
    if (_setup.openInsufficientFundsPopup)
        _setup.openInsufficientFundsPopup(buyInAmount, fifo);
}

// Runs the action of the top banner if it is a current offer. It needs a running game, a view
// limit on the zone, and an action that opens a popup or the cashier. True means that the action
// was handed to the handler, not that it has finished.
bool BgIMSController::ExecuteSaleBannerAction() {
    if (!_setup.hasGame || !_setup.hasGame() || !_handler)
        return false;
    const auto zone = GetTopBannerIZone();
    if (!zone || !zone->viewLimit)
        return false;
    const auto expires = zone->viewLimit->expires;
    // An expiry of 0 means no end. Otherwise at least one full second must be left: 1 second to go
    // still passes, 0 does not.
    if (expires != 0 && expires - engine::Time::UtcSeconds() < 1)
        return false;
    if (zone->action.id != BgIMSConsts::ACTION_OPEN_POPUP && zone->action.id != BgIMSConsts::ACTION_OPEN_CASHIER)
        return false;
    _handler->ExecuteAction(zone, 0);
    return true;
}

// Returns a copy without null zones, in the handler's order, so callers can loop over it without
// testing each zone. Empty when there is no handler.
std::vector<std::pair<std::string, IMSInteractionZonePtr>> BgIMSController::Zones() const {
    std::vector<std::pair<std::string, IMSInteractionZonePtr>> zones;
    if (_handler)
        for (const auto& [id, zone] : _handler->InteractionZones())
            if (zone)
                zones.emplace_back(id, zone);
    return zones;
}

// The first match in the handler's order wins; GetLastZoneAt takes the last one when several zones
// share a location.
IMSInteractionZonePtr BgIMSController::GetIZoneByLocation(std::string_view location) const {
    for (const auto& [id, zone] : Zones())
        if (zone->location == location)
            return zone;
    return nullptr;
}

bool BgIMSController::RemoveZoneByLocation(std::string_view location) {
    return _handler && _handler->RemoveZoneByLocation(location);
}

// Reads the banner lists of the current controller instance, not this class's handler. Takes the
// first banner at the header's right button; null when there is none.
IMSInteractionZonePtr BgIMSController::GetTopBannerIZone() const {
    const auto instance = IMSController::Instance();
    if (!instance)
        return nullptr;
    const auto& banners = instance->BannersByLocations();
    const auto found = banners.find(std::string(BgIMSConsts::BANNER_HEADER_RIGHT_BUTTON));
    if (found == banners.end() || found->second.empty())
        return nullptr;
    return found->second.front();
}

IMSInteractionZonePtr BgIMSController::GetLastZoneAt(std::string_view location) const {
    IMSInteractionZonePtr last;
    for (const auto& [id, zone] : Zones())
        if (zone->location == location)
            last = zone;
    return last;
}

// Follows the banner at a location to the popup zone it opens, and returns that zone only if its
// template is one of those asked for. Null at any step that fails: no banner, another kind of
// action, or a target that cannot be resolved.
IMSInteractionZonePtr BgIMSController::GetPopupZoneBehind(std::string_view location,
                                                          std::initializer_list<std::string_view> templateIds) const {
    const auto banner = GetLastZoneAt(location);
    if (!banner || banner->action.id != BgIMSConsts::ACTION_OPEN_POPUP || !_handler)
        return nullptr;
    const auto target = _handler->ResolveActionOpenPopupIZone(banner);
    if (!target.isSuccess)
        return nullptr;
    return std::ranges::find(templateIds, target.value->templateId) != templateIds.end() ? target.value : nullptr;
}

IMSInteractionZonePtr BgIMSController::GetWheelMGAPIZone() const {
    for (const auto& [id, zone] : Zones())
        if (zone->templateId == "RM")
            return zone;
    return nullptr;
}

// Collects the table ids in the order of the content. Entries with a missing or zero id are
// skipped, while duplicates are kept: ids 7, 0, 7 give {7, 7}.
std::vector<int> BgIMSController::GetDynamicContentTableIds(const IMSInteractionZone& zone) {
    std::vector<int> ids;
    for (const auto& item : zone.dynamicContent.content)
        if (const int id = item["gTId"].AsInt(); id != 0)
            ids.push_back(id);
    return ids;
}

engine::Task<> BgIMSController::SendGetTablesDataCommand(IMSInteractionZonePtr zone,
                                                         std::shared_ptr<std::vector<int>> requested) {
    *requested = zone ? GetDynamicContentTableIds(*zone) : std::vector<int>{};
    // The ids are already in `requested` at this point, so the caller has them even when no table
    // request can be made.
    if (!_setup.requestTables)
        co_return;
    try {
        co_await _setup.requestTables(*requested);
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (...) {
        // A failed request is only reported, so the caller goes on with the ids it has.
        AppLog::ReportError("SendGetTablesDataCommand error:" + ErrorText(std::current_exception()));
    }
}

// Makes one wedge of each entry under "gLt", in the reply's order. No entries give an empty list,
// which WriteMgapModel refuses.
std::vector<MultiWheelSegment> BgIMSController::ParseJsonToWedges(const Json& data) {
    std::vector<MultiWheelSegment> wedges;
    for (const auto& item : data["gLt"].Items())
        wedges.emplace_back(item["gTe"].AsString(), item["quy"].AsLong(), item["far"].AsFloat(), nullptr);
    return wedges;
}

bool BgIMSController::UpdateWheelMgapModel(const IMSInteractionZone& zone) {
    return WriteMgapModel(zone, "UpdateWheelMgapModel", [](std::vector<MultiWheelSegment> wedges) {
        std::vector<MultiWheelSegment> segments;
        // The order table reaches index 11, so fewer than 12 wedges cannot be arranged; the empty
        // result makes WriteMgapModel refuse the zone. Wedges beyond the twelfth are not used.
        if (wedges.size() < WedgeOrder.size())
            return segments;
        // Position 1 takes wedge 3 and position 2 takes wedge 6, so neighbours in the reply end up
        // apart on the wheel.
        for (const auto index : WedgeOrder)
            segments.push_back(wedges[index]);
        return segments;
    });
}

bool BgIMSController::UpdateLotteryMgapModel(const IMSInteractionZone& zone) {
    // Keeps the wedges in the reply's order and sets no minimum beyond the one wedge that
    // WriteMgapModel asks for.
    return WriteMgapModel(zone, "UpdateLotteryMgapModel", [](std::vector<MultiWheelSegment> wedges) { return wedges; });
}

// Common part of the two updates above. `arrange` orders the wedges and rejects them by returning
// none; `caller` serves only the log. The wedges and price come from the first content entry, the
// package ids from the first action value.
bool BgIMSController::WriteMgapModel(
    const IMSInteractionZone& zone, std::string_view caller,
    const std::function<std::vector<MultiWheelSegment>(std::vector<MultiWheelSegment>)>& arrange) {
    // Everything is checked before anything is written, so a bad zone leaves the last good wheel in place.
    if (!_setup.wheel || zone.dynamicContent.content.empty() || zone.action.values.empty()) {
        engine::LogError("{} --> the zone has no wheel content or no action value", caller);
        return false;
    }
    const Json& content = zone.dynamicContent.content.front();
    auto segments = arrange(ParseJsonToWedges(content));
    if (segments.empty()) {
        engine::LogError("{} --> the wheel lacks wedges", caller);
        return false;
    }
    auto& wheel = *_setup.wheel;
    wheel.MgapPrice = content["cot"].AsFloat();
    wheel.MgapInternalPackageId = zone.action.values.front().value;
    wheel.MgapExternalPackageId = zone.action.values.front().externalPackageId;
    wheel.MgapSegmentsMatrix = std::move(segments);
    // Computed from the stored matrix, so it has to follow the move in the line before; `segments`
    // is no longer usable by then.
    wheel.MgapMaxWinAmount = WheelForMoneyModel::MaxWinAmount(wheel.MgapSegmentsMatrix);
    return true;
}

// Replaces the whole super-spin offer in the wheel model. Unlike WriteMgapModel, it also writes
// when parsing fails: the empty offer then takes the place of the old one, so an outdated price or
// package id does not linger.
void BgIMSController::UpdateSpinPoModel(const IMSInteractionZone& zone) {
    if (!_setup.wheel || !_setup.parser)
        return;
    SpinPo offer;
    try {
        offer = _setup.parser->ParseSpinPo(zone);
    } catch (const std::exception& error) {
        // The exception ends here, with `offer` still in its initial state for the writes below.
        engine::LogError("UpdateSpinPoModel --> {}", error.what());
    }
    if (offer.IsEmpty())
        engine::LogError("UpdateSpinPoModel --> izone parsing failed");
    auto& wheel = *_setup.wheel;
    wheel.SpinPoPrice = offer.price;
    wheel.SpinPoMultiplier = offer.multiplier;
    wheel.SpinPoExternalPackageId = offer.externalPackageId;
    wheel.SpinPoInternalPackageId = offer.internalPackageId;
    wheel.SpinPoMaxWinAmount = offer.maxWin;
    // An offer without segments is stored as an empty matrix, which IsWheelConfigured refuses for
    // type 0.
    wheel.SpinPoSegmentsMatrix = offer.segments.value_or(std::vector<std::shared_ptr<IMSGoodsList>>{});
}

bool BgIMSController::IsWheelConfigured(int wheelType) const {
    const WheelForMoneyModel* wheel = _setup.wheel.get();
    if (wheelType == 1) {
        if (wheel && wheel->MgapSegmentsMatrix.size() == 10)
            return true;
        engine::LogError("MegaBonusWheel --> wheel mgap was not configured in IMS response");
        return false;
    }
    if (wheelType == 0) {
        if (wheel && wheel->SpinPoSegmentsMatrix.size() == 12)
            return true;
        engine::LogError("MegaBonusWheel --> super spin was not configured in IMS response");
        return false;
    }
    // Types other than 0 and 1 have no model to check here and count as configured.
    return true;
}

} // namespace zuviva
