/*
 * Carries out what IMS events ask of the app. Events are loaded from JSON; a decision of an event
 * queues popups or announces banners, and a tap on a zone runs that zone's action. Handlers
 * registered in `_decisions` and `_actions` are looked up before the built-in switches and replace
 * the built-in case of the same id. The effects on the app go mostly through hooks in `_setup`,
 * which are tested before use because they may be unset. Popups of decisions wait in the command
 * queue, while popups of actions are shown at once.
 */
#include "ims/handler/BgIMSHandler.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/log/AppLog.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "ims/model/BgIMSConsts.h"
#include "ims/service/BgIMSController.h"
#include "platform/opener/UrlOpener.h"

namespace zuviva {

namespace C = BgIMSConsts;

namespace {

// An id without a name gives empty text, so that the log lines can be formatted for unknown ids
// too.
std::string Name(std::optional<std::string> name) {
    return name.value_or("");
}

// An unset hook counts as false. Calling an empty `std::function` would throw instead.
bool Call(const std::function<bool()>& hook) {
    return hook && hook();
}

// The whole text must be one number that fits an `int`: "33" gives 33, while "33a", " 33", "+33"
// and empty text give none.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

void BgIMSHandler::OnCreated() {
    IMSController::OnCreated();
    IMSEventDataChanged.Subscribe(*this, [this] {
        engine::LogInfo("{} IMSEventDataChanged. current events:{}", engine::Time::FrameCount(),
                        fmt::join(EventIds(), ","));
    });
}

void BgIMSHandler::ParseEvents(const engine::Json& eventsJson, bool fireChangeEvent) {
    // A null or empty reply changes nothing and raises no change event.
    if (eventsJson.IsNull() || eventsJson.Dump() == "{}")
        return;
    engine::LogInfo("{}", eventsJson.Dump());
    // Only a deposit replaces the lobby's banners; any other reply adds to them.
    if (eventsJson.Has(std::string(EVENT_SUCCESS_DEPOSIT)))
        ClearBanners();
    LoadEvents(eventsJson);
    // Raised after the load, so that subscribers read the new events and not the old ones.
    if (fireChangeEvent)
        IMSEventDataChanged.Raise();
}

void BgIMSHandler::TriggerEvent(const std::string& eventId, bool deleteAfterTriggering) {
    // An id that is not loaded ends here with a log line; `onEventTriggered` is not raised for it.
    if (!HasEvent(eventId)) {
        engine::LogInfo("{} BgIMSHandler: No event for id:{} existingEvents:{}", engine::Time::FrameCount(), eventId,
                        fmt::join(EventIds(), ","));
        return;
    }
    engine::LogInfo("{} BgIMSHandler: Triggering event:{}", engine::Time::FrameCount(), eventId);
    IMSController::TriggerEvent(eventId, deleteAfterTriggering);
    // Listeners hear of the event after the base class has handled it, not before.
    onEventTriggered.Raise(eventId);
}

// Gives the reason why decisions may not run now, or none when they may. An end-game popup lifts
// the block outright, even during a reconnect or with a game on screen.
std::optional<std::string> BgIMSHandler::DecisionsBlockedReason() const {
    if (Call(_setup.hasEndGamePopup))
        return std::nullopt;
    const bool reconnecting = Call(_setup.reconnecting);
    const bool hasGame = Call(_setup.gameDisplayed);
    const auto gamePopup = _setup.activeGamePopup ? _setup.activeGamePopup() : std::nullopt;
    if (!reconnecting && !hasGame && !gamePopup)
        return std::nullopt;
    return fmt::format("Game is gonna start --> inReconnectMode:{} HasGame:{} GamePopup:{}", reconnecting, hasGame,
                       gamePopup.value_or("null"));
}

// Chooses how the popups of an event join the queue. Events 33 and 34 get `ShowAndKeep` whatever
// the queue holds; 4 and 25 get their special mode only while it is empty, and otherwise line up
// last like the rest. An id that is not a number also lines up last.
PopupDisplayMode BgIMSHandler::ResolvePopupDisplayMode(const std::string& eventId) const {
    const auto id = ParseInt(eventId);
    if (!id)
        return PopupDisplayMode::AddLast;
    if (*id == 33 || *id == 34)
        return PopupDisplayMode::ShowAndKeep;
    // A missing queue counts as an empty one.
    const bool queueEmpty = !_setup.commandQueue || _setup.commandQueue->IsEmpty();
    if (queueEmpty && *id == 4)
        return PopupDisplayMode::ShowAndRemove;
    if (queueEmpty && *id == 25)
        return PopupDisplayMode::ShowAndKeep;
    return PopupDisplayMode::AddLast;
}

// Runs one decision in three steps: the block check, then a registered handler, then the built-in
// cases. A blocked decision is logged and dropped; it is not kept for later.
void BgIMSHandler::ExecuteDecision(const IMSDecisionPtr& decision) {
    if (!decision)
        return;
    const std::string name = Name(C::GetDecisionName(decision->id));
    if (const auto reason = DecisionsBlockedReason()) {
        engine::LogInfo("BgIMSHandler --> ExecuteDecision Aborted. decision: {} {} reason:{}", decision->id, name,
                        *reason);
        return;
    }
    engine::LogInfo("BgIMSHandler --> ExecuteDecision --> decision: {} {}", decision->id, name);
    // A registered handler ends the method, so the built-in case of the same id does not run as
    // well.
    if (const auto handler = _decisions.find(decision->id); handler != _decisions.end()) {
        RunDecision(handler->second);
        return;
    }
    switch (decision->id) {
    case C::DECISION_SHOW_POPUPS: {
        if (PopupsHeld()) {
            engine::LogInfo("BgIMSHandler --> the popups of decision {} are held back", decision->id);
            return;
        }
        // The decision does not own its event. When the event is gone, the empty id is no number
        // and the popups get `AddLast`.
        const auto event = decision->imsEvent.lock();
        // The mode is settled once, before the first popup is queued. With event 4, an empty queue
        // and two zones, both popups get `ShowAndRemove`; asked again inside the loop, the second
        // could find the queue filled.
        const PopupDisplayMode mode = ResolvePopupDisplayMode(event ? event->Id() : std::string());
        for (const auto& id : decision->interactionZoneIds) {
            // Ids whose zone is not loaded are skipped, and the remaining ones still get their
            // popups.
            const auto found = InteractionZones().find(id);
            if (found != InteractionZones().end() && found->second)
                QueuePopup({IMSPopupKind::Zone, found->second, 0}, mode);
        }
        return;
    }
    case C::DECISION_SHOW_BANNERS:
        ValidateAndShowBanners(*decision);
        return;
    case C::DECISION_OPEN_CASHIER:
        QueuePopup({IMSPopupKind::Cashier}, PopupDisplayMode::AddLast);
        return;
    case C::DECISION_SHOW_PROFILE:
        QueuePopup({IMSPopupKind::PlayerProfile}, PopupDisplayMode::AddLast);
        return;
    case C::DECISION_OPEN_RATEUS:
        QueuePopup({IMSPopupKind::RateUs}, PopupDisplayMode::AddLast);
        return;
    case C::DECISION_SHOW_RACE_LEADERBOARD:
        if (!Call(_setup.lobbyDisplayed))
            engine::LogError("Cabt show race leaderboards while not in lobby");
        return;
    case C::DECISION_SHOW_PO_SPIN:
    case C::DECISION_SHOW_PO_SLOTS: {
        const auto& ids = decision->interactionZoneIds;
        // `end()` stands for both an empty id list and an unknown id, so `front()` is never called
        // on an empty list.
        const auto found = ids.empty() ? InteractionZones().end() : InteractionZones().find(ids.front());
        // The paid offers open from their banners' actions; these decisions only check that the zone came.
        if (found == InteractionZones().end() || !found->second)
            engine::LogError("{}", decision->id == C::DECISION_SHOW_PO_SPIN ? "No izone for DECISION_SHOW_PO_SPIN"
                                                                            : " No izone for DECISION_SHOW_PO_SLOTS");
        return;
    }
    // These decisions are known and have no effect here. They are listed so that they do not reach
    // the error log of the default case.
    case C::DECISION_OPEN_INBOX:
    case C::DECISION_SHOW_ACHIEVEMENT:
    case C::DECISION_SHOW_CHAT_BOT:
    case C::DECISION_SHOW_PIGGY:
    case C::DECISION_OPEN_C4P_INFO_POPUP:
    case C::DECISION_OPEN_IDFA_COLLECTION:
    case C::DECISION_OPEN_TOPICAL:
    case C::DECISION_OPEN_TOPICAL_INFO:
        return;
    default:
        engine::LogError("{} Not Implemented IMS Handler for Decision id:{} name:{} decision:{}",
                         engine::Time::FrameCount(), decision->id, name, decision->ToString());
    }
}

// Announces each banner of the decision whose zone is loaded, and removes those whose action makes
// `ValidateAction` throw. One bad banner does not stop the ones after it.
void BgIMSHandler::ValidateAndShowBanners(const IMSDecision& decision) {
    engine::LogInfo("Showing Banners");
    int invalid = 0;
    for (const auto& id : decision.interactionZoneIds) {
        const auto found = InteractionZones().find(id);
        if (found == InteractionZones().end() || !found->second)
            continue;
        // This copy keeps the zone alive after `RemoveBanner`, for the log line that still reads
        // it.
        const IMSInteractionZonePtr zone = found->second;
        try {
            // The returned bool is left unused on purpose: false only means "not now". A throw
            // comes, for instance, from an `ACTION_GOTO_ROOM` zone whose value is not a number
            // while the lobby is displayed.
            ValidateAction(zone, 0);
        } catch (...) {
            // Only a banner that cannot be validated at all goes; one that may not act now stays.
            RemoveBanner(zone->location, zone->id);
            engine::LogInfo("Cancelled adding banner:{} {} action is invalid:{}", zone->location,
                            Name(C::GetActionName(zone->action.id)), ErrorText(std::current_exception()));
            ++invalid;
            continue;
        }
        OnNewBannerDataArrived.Raise(zone->location);
        if (zone->location == C::BANNER_HEADER_VIDEO_BUTTON) {
            if (_setup.setRewardedVideoZone)
                _setup.setRewardedVideoZone(zone);
        } else if (zone->location == C::BANNER_LOBBY_LEFT || zone->location == C::BANNER_HEADER_BUY ||
                   zone->location == C::BANNER_HEADER_LEFT_BUTTON || zone->location == C::BANNER_FOOTER_SPECIAL_ROOM) {
            engine::LogInfo("{} {} {}", zone->location, decision.id, Name(C::GetDecisionName(decision.id)));
        }
    }
    // Raised once after the loop, however many banners were removed, so that subscribers do not
    // run in the middle of it.
    if (invalid > 0)
        IMSEventDataChanged.Raise();
}

// Queues a popup to be shown when its turn comes; without a queue or a show hook the request is
// dropped.
void BgIMSHandler::QueuePopup(IMSPopupRequest request, PopupDisplayMode mode) {
    if (!_setup.commandQueue || !_setup.showPopup)
        return;
    // The command may run long after this call, so it owns copies of the hook and the request and
    // refers to nothing of the handler.
    _setup.commandQueue->AddCommand(BgCommandQueue::Command(
        [show = _setup.showPopup, request = std::move(request), mode] { return show(request, mode); }));
}

// Shows a popup past the command queue, as the answer to a tap. Nobody awaits the result, so a
// failure is reported here.
void BgIMSHandler::ShowPopupNow(IMSPopupRequest request) {
    if (!_setup.showPopup)
        return;
    _setup.showPopup(std::move(request), PopupDisplayMode::ShowAndRemove).Catch([](std::exception_ptr error) {
        AppLog::ReportError(ErrorText(error));
    });
}

// The value at that index of the zone's action; throws `std::out_of_range` for a negative index or
// one past the end. The reference points into the zone, which has to outlive its use.
const IMSActionValue& BgIMSHandler::ValueAt(const IMSInteractionZone& zone, int actionParamIndex) {
    const auto& values = zone.action.values;
    if (actionParamIndex < 0 || static_cast<std::size_t>(actionParamIndex) >= values.size())
        throw std::out_of_range(fmt::format("action {} has no value at {}", zone.action.id, actionParamIndex));
    return values[static_cast<std::size_t>(actionParamIndex)];
}

void BgIMSHandler::LogNotImplemented(const IMSInteractionZone& zone) const {
    engine::LogError("{} Not Implemented IMS Handler for Action id:{}  name:{} izone:{}", engine::Time::FrameCount(),
                     zone.action.id, Name(C::GetActionName(zone.action.id)), zone.ToString());
}

// Runs a registered decision either at once, reporting its failure here, or as a command of the
// queue when it is marked `queued`. A queued one is dropped when there is no queue.
void BgIMSHandler::RunDecision(const IMSDecisionHandler& handler) {
    if (!handler.run)
        return;
    if (!handler.queued) {
        handler.run().Catch([](std::exception_ptr error) { AppLog::ReportError(ErrorText(error)); });
        return;
    }
    // The command copies `run`, so it does not depend on the handler entry still being there when
    // its turn comes.
    if (_setup.commandQueue)
        _setup.commandQueue->AddCommand(BgCommandQueue::Command([run = handler.run] { return run(); }));
}

// Tells whether the zone's action may run now. There are three outcomes: true, false for an action
// refused at present, and an exception for a zone whose data cannot be judged.
// `ValidateAndShowBanners` relies on that difference: it keeps the banner on false and removes it
// on an exception.
bool BgIMSHandler::ValidateAction(const IMSInteractionZonePtr& zone, int actionParamIndex) {
    if (!zone)
        throw std::invalid_argument("iZone is null");
    // A registered action without a `validate` of its own counts as valid.
    if (const auto handler = _actions.find(zone->action.id); handler != _actions.end())
        return !handler->second.validate || handler->second.validate();
    switch (zone->action.id) {
    case C::ACTION_OPEN_CASHIER:
        return _setup.validatePopup && _setup.validatePopup({IMSPopupKind::Cashier});
    case C::ACTION_OPEN_POPUP: {
        auto target = ResolveActionOpenPopupIZone(zone);
        if (!target.isSuccess) {
            engine::LogWarning("{}", ErrorText(target.error));
            return false;
        }
        // The popup is asked about the zone that the action leads to, not about the zone that was
        // tapped.
        return _setup.validatePopup && _setup.validatePopup({IMSPopupKind::Zone, target.value, 0});
    }
    case C::ACTION_GOTO_ROOM: {
        // The lobby check comes first, so outside the lobby a malformed room value gives false and
        // does not throw.
        if (!Call(_setup.lobbyDisplayed))
            return false;
        const auto room = ParseInt(ValueAt(*zone, actionParamIndex).value);
        if (!room)
            throw std::invalid_argument("room id is not a number: " + ValueAt(*zone, actionParamIndex).value);
        if (_setup.isRoomAvailable && _setup.isRoomAvailable(*room))
            return true;
        AppLog::ReportError(fmt::format("Room ID {} could not be found in lobby view", *room));
        return false;
    }
    // These actions depend on no state that is checked here, so they pass at any time.
    case C::ACTION_DIRECT_BUY:
    case C::ACTION_OPEN_FB_INVITE_FRIENDS:
    case C::ACTION_OPEN_EXTERNAL_URL:
    case C::ACTION_OPEN_SEND_GIFT:
    case C::ACTION_CLOSE_CONTINUE:
    case C::ACTION_FB_CONNECT:
    case C::ACTION_OPEN_INVITE:
    case C::ACTION_CLAIM_BONUS:
    case C::ACTION_SHOW_SETTING:
    case C::ACTION_SHOW_PLAY_WITH_FRIEND:
    case C::ACTION_SHOW_PIGGY:
    case C::ACTION_SHOW_PIGGY_INFO:
    case C::ACTION_SHOW_PO_SLOTS:
    case C::ACTION_OPEN_CASINO_SLOTS:
    case C::ACTION_OPEN_IDFA_COLLECTION:
    case C::ACTION_OPEN_TOPICAL:
    case C::ACTION_OPEN_TOPICAL_INFO:
        return true;
    // These actions pass only while the lobby is displayed; an unset hook refuses them.
    case C::ACTION_OPEN_LEADERBOARD:
    case C::ACTION_SHOW_TROPHY_RING:
    case C::ACTION_SHOW_RACE_PLAYERS:
    case C::ACTION_OPEN_TABLE:
    case C::ACTION_SHOW_TROPHY_DICE:
        return Call(_setup.lobbyDisplayed);
    case C::ACTION_SHOW_PROFILE:
        return Call(_setup.userLoggedIn);
    case C::ACTION_SHOW_REWARDED_VIDEO:
    case C::ACTION_CLAIM_REWARDED_VIDEO:
        return Call(_setup.videoAvailable);
    case C::ACTION_SHOW_PO_SPIN:
        return _setup.validatePopup && _setup.validatePopup({IMSPopupKind::SpinOffer, zone, actionParamIndex});
    // Known actions that are refused without a log line, unlike the unknown ids of the default
    // case.
    case C::ACTION_OPEN_GIFTSHOP:
    case C::ACTION_OPEN_FB_SHARE:
    case C::ACTION_OPEN_INBOX:
    case C::ACTION_OPEN_DAILYBONUS:
    case C::ACTION_SHOW_AVATAR:
    case C::ACTION_SHOW_ACHIEVEMENT:
    case C::ACTION_OPEN_CONTEST:
    case C::ACTION_OPEN_RATEUS:
    case C::ACTION_SHOW_LEAGUE_COUNTRIES:
    case C::ACTION_SHOW_RACE_INFO:
    case C::ACTION_CLAIM_BONUS_OPEN_TABLE:
    case C::ACTION_CLAIM_DYNAMIC_BONUS:
    case ACTION_BUY_ITEM:
    case C::ACTION_OPEN_C4P_INFO_POPUP:
        return false;
    default:
        engine::LogWarning("{} Not Implemented IMS Handler for Action id:{}  name:{} izone:{}",
                           engine::Time::FrameCount(), zone->action.id, Name(C::GetActionName(zone->action.id)),
                           zone->ToString());
        return false;
    }
}

void BgIMSHandler::ExecuteAction(IMSInteractionZonePtr zone, int actionParamIndex) {
    // A refusal is already reported; nobody waits for this one.
    ExecuteActionAsync(std::move(zone), actionParamIndex).Catch([](std::exception_ptr) {});
}

// Starts the action and then tells tracking of the tap. The promise speaks only for the start:
// when the handling is still waiting, the caller already gets a resolved promise, and a later
// failure does not reach it.
engine::Promise<> BgIMSHandler::ExecuteActionAsync(IMSInteractionZonePtr zone, int actionParamIndex) {
    engine::Promise<> result = engine::Promise<>::Resolved();
    if (!zone) {
        AppLog::ReportError("BgIMSHandler --> ExecuteAction Error: iZone is null");
        result = engine::Promise<>::Rejected(std::make_exception_ptr(std::invalid_argument("iZone is null")));
    } else {
        // The handling runs at once up to its first wait; a failure before that is the caller's to hear.
        auto handling = HandleAction(zone, actionParamIndex);
        if (handling.IsFailed())
            result = engine::Promise<>(std::move(handling));
    }
    // Tracking is only told of the tap: it never decides how the action went.
    try {
        // Comes after the handling has started and also for a null zone or a failed action. An
        // exception from tracking is logged, so it cannot replace the result.
        FireClickTracking(zone, actionParamIndex);
    } catch (...) {
        engine::LogWarning("click tracking failed: {}", ErrorText(std::current_exception()));
    }
    return result;
}

// Runs the zone's action, a registered one first and otherwise the built-in case. The null check
// stands outside the `try`, so that a null zone fails the task and is not treated as a failed
// action.
engine::Task<> BgIMSHandler::HandleAction(IMSInteractionZonePtr zone, int actionParamIndex) {
    if (!zone)
        throw std::invalid_argument("iZone is null");
    try {
        engine::LogInfo("BgIMSHandler --> ExecuteAction --> Action: {} {}", zone->action.id,
                        Name(C::GetActionName(zone->action.id)));
        if (const auto handler = _actions.find(zone->action.id); handler != _actions.end()) {
            // An entry without `run` is logged as not implemented and does not fall back to the
            // built-in case.
            if (!handler->second.run) {
                LogNotImplemented(*zone);
                co_return;
            }
            // The handler may be replaced while its action runs.
            const auto run = handler->second.run;
            co_await run(zone, actionParamIndex);
            co_return;
        }
        switch (zone->action.id) {
        case C::ACTION_OPEN_CASHIER:
            ShowPopupNow({IMSPopupKind::Cashier});
            break;
        case C::ACTION_DIRECT_BUY:
            ExecuteDirectBuyAction(zone, actionParamIndex, true);
            break;
        case C::ACTION_OPEN_POPUP: {
            auto target = ResolveActionOpenPopupIZone(zone);
            // A target that cannot be resolved is reported as an error here, while
            // `ValidateAction` only logs a warning for it.
            if (!target.isSuccess) {
                AppLog::ReportError(ErrorText(target.error));
                break;
            }
            ShowPopupNow({IMSPopupKind::Zone, target.value, actionParamIndex});
            break;
        }
        case C::ACTION_GOTO_ROOM:
            // `ValidateAction` returns true only after it has parsed this same value, so the
            // dereference of `ParseInt` below always has a number. A malformed value throws and
            // ends in the catch at the bottom.
            if (ValidateAction(zone, actionParamIndex) && _setup.loadRoom)
                _setup.loadRoom(*ParseInt(ValueAt(*zone, actionParamIndex).value));
            break;
        case C::ACTION_OPEN_EXTERNAL_URL: {
            // Takes the first value whatever index was tapped. It is decoded before the checks, so
            // that they judge the same text that is opened.
            const std::string url = PercentDecode(ValueAt(*zone, 0).value);
            // The opener takes web and mail addresses only; the app's store page goes through the store's own opener.
            const auto package = StorePagePackage(url);
            // A store page goes to `OpenStorePage` alone; other addresses must pass
            // `IsOpenableAddress` before `Open` sees them. Without an opener the result is false
            // and the address is reported.
            const bool opened = _setup.urlOpener && (package ? _setup.urlOpener->OpenStorePage(*package)
                                                             : IsOpenableAddress(url) && _setup.urlOpener->Open(url));
            if (!opened)
                AppLog::ReportError("Could not open address: " + url);
            break;
        }
        case C::ACTION_CLOSE_CONTINUE:
            if (_setup.closeActivePopup)
                _setup.closeActivePopup();
            break;
        case C::ACTION_FB_CONNECT:
            co_await ConnectSocialNetwork();
            break;
        case C::ACTION_OPEN_TABLE:
            // Outside the lobby the tap is ignored, and no preloader is shown.
            if (Call(_setup.lobbyDisplayed))
                co_await ExecuteOpenTable(zone, actionParamIndex);
            break;
        case C::ACTION_CLAIM_BONUS:
            ClaimBonus(zone);
            break;
        case C::ACTION_SHOW_PROFILE:
            ShowPopupNow({IMSPopupKind::PlayerProfile});
            break;
        case C::ACTION_SHOW_REWARDED_VIDEO:
        case C::ACTION_CLAIM_REWARDED_VIDEO: {
            const std::string code = ValueAt(*zone, actionParamIndex).value;
            // A zone with an empty code gets the same notice as a missing video. A missing value
            // is different: `ValueAt` throws and the failure is handled below.
            if (!Call(_setup.videoAvailable) || code.empty()) {
                if (_setup.showVideoNotAvailable)
                    _setup.showVideoNotAvailable();
            } else if (_setup.showRewardedVideo) {
                _setup.showRewardedVideo(zone, code);
            }
            break;
        }
        case C::ACTION_SHOW_PO_SPIN:
            ShowPopupNow({IMSPopupKind::SpinOffer, zone, actionParamIndex});
            break;
        // This id belongs to the base controller, so a zone that arrives here with it is reported
        // as a clash of ids.
        case ACTION_BUY_ITEM:
            AppLog::HandleError(
                fmt::format("IMS ACTION CONFLICT: Duplicate id of IMSController.ACTION_BUY_ITEM:{}", ACTION_BUY_ITEM));
            break;
        case C::ACTION_SHOW_TROPHY_DICE:
            engine::LogError("No such popup - Trophies popup");
            break;
        // Accepted without any effect, so that they are not logged as not implemented.
        case C::ACTION_CLAIM_BONUS_OPEN_TABLE:
        case C::ACTION_CLAIM_DYNAMIC_BONUS:
        case C::ACTION_OPEN_IDFA_COLLECTION:
            break;
        default:
            LogNotImplemented(*zone);
        }
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on, since it is no failure of the action. Other exceptions are
        // handed to `HandleError` with the context of the action.
        throw;
    } catch (...) {
        AppLog::HandleError("IMS action failed", std::current_exception());
    }
}

// Switches to the social user only after a successful login. An unset login hook counts as a
// failed login.
engine::Task<> BgIMSHandler::ConnectSocialNetwork() {
    const bool signedIn = _setup.socialLogin ? co_await _setup.socialLogin() : false;
    if (!signedIn) {
        engine::LogError("Could not login to facebook");
        co_return;
    }
    engine::LogInfo("Promotion Manager ACTION_FB_CONNECT - Send login");
    if (_setup.switchToSocialUser)
        _setup.switchToSocialUser();
}

// Sends the claim and takes the zone's banner away in the callback, not at the tap, so the banner
// stays while the claim is under way.
void BgIMSHandler::ClaimBonus(IMSInteractionZonePtr zone) {
    auto client = _setup.client.Lock();
    if (!client)
        return;
    auto self = engine::Ref<BgIMSHandler>::From(*this);
    // The callback may run after the handler is gone, so `self` is tested again inside it. The
    // captured `zone` stays alive until then.
    std::ignore = client->SendClaimBonusData(zone, 0, [self, zone] {
        // Also after a grant that came too late for the spinner: the bonus is paid either way.
        if (!self || !zone->isBanner)
            return;
        self->RemoveBanner(zone->location, zone->id);
        self->IMSEventDataChanged.Raise();
    });
}

// Finds the table ids that the zone asks for, picks one and opens it. The preloader covers the
// whole time, including the wait for the client, and is hidden on success and on failure.
engine::Task<> BgIMSHandler::ExecuteOpenTable(IMSInteractionZonePtr zone, std::optional<int> selectedTableId) {
    if (_setup.showPreloader)
        _setup.showPreloader(0.8f);
    // The ids come back through this shared vector, so it is read only after the command has been
    // awaited. Without a client they are taken from the zone itself.
    auto requested = std::make_shared<std::vector<int>>();
    try {
        if (auto client = _setup.client.Lock())
            co_await client->SendGetTablesDataCommand(zone, requested);
        else
            *requested = BgIMSController::GetDynamicContentTableIds(*zone);
        // The action's index picks among the tables that the zone asks for; past the end, the first one.
        int tableId = -1;
        // With the ids 7 and 9, index 1 picks 9, while index 5, a negative index or none picks 7.
        // An empty list leaves -1.
        if (selectedTableId && *selectedTableId >= 0 && static_cast<std::size_t>(*selectedTableId) < requested->size())
            tableId = (*requested)[static_cast<std::size_t>(*selectedTableId)];
        else if (!requested->empty())
            tableId = requested->front();
        // A table that `hasTable` does not know is not opened; the log line then lists the ids
        // there were to choose from.
        if (_setup.hasTable && _setup.hasTable(tableId) && _setup.openTable)
            _setup.openTable(tableId);
        else
            engine::LogError("{} BgIMSHandlerOpenTable Action Error:no model found with id: {} selectedTableId:{} "
                             "possibleValues:{}",
                             engine::Time::FrameCount(), tableId, selectedTableId.value_or(-1),
                             fmt::join(*requested, ","));
    } catch (...) {
        // Hides the preloader before passing the error on, or it would stay on screen.
        // `HandleAction` deals with the error itself.
        if (_setup.hidePreloader)
            _setup.hidePreloader();
        throw;
    }
    if (_setup.hidePreloader)
        _setup.hidePreloader();
}

// Hands the chosen value to the purchase hook with its tracking data. An index without a value
// throws from `ValueAt` before anything is bought.
void BgIMSHandler::ExecuteDirectBuyAction(IMSInteractionZonePtr zone, int actionParamIndex, bool showPurchasePopup) {
    if (!zone)
        return;
    const IMSActionValue& value = ValueAt(*zone, actionParamIndex);
    PurchaseTrackingData tracking{zone->metadata, zone->originMetadata, value, zone->popupIndex, {}};
    // Logged before the call below, which moves `tracking` away.
    engine::LogInfo("BuyPackage {} {}", value.value, GetDescription(tracking));
    if (_setup.buyPackage)
        _setup.buyPackage(value.value, std::move(tracking), showPurchasePopup);
}

// Puts the tracking data into one log line; a purchase without an action value shows "null" in its
// place. The doubled braces are how fmt writes a single one.
std::string GetDescription(const PurchaseTrackingData& data) {
    std::string value = "null";
    if (data.imsActionValue)
        value = fmt::format("{{value:{} externalPackageId:{} extraData:{}}}", data.imsActionValue->value,
                            data.imsActionValue->externalPackageId, data.imsActionValue->extraData);
    return fmt::format("imsMetaData:{} imsOriginMetaData:{} popupIndex{} imsActionValue:{}", data.imsMetaData,
                       data.imsOriginMetaData, data.popupIndex, value);
}

// Decodes the %XX escapes of an address: "a%20b" becomes "a b". Anything that is not a full escape
// is copied as it stands, so "100%" and "%zz" come through unchanged, and "+" is not turned into a
// space.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned value = 0;
        // Two characters must follow the percent sign, so the parse below does not read past the
        // end; "%4" at the end of the text is copied.
        if (text[i] == '%' && i + 2 < text.size()) {
            const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
            // The end check demands both digits: for "%4g" the parse succeeds after the 4 alone,
            // and the text is then kept.
            if (error == std::errc{} && end == text.data() + i + 3) {
                out.push_back(static_cast<char>(value));
                // Skips the two digits; the loop's own step moves past the percent sign.
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace zuviva
